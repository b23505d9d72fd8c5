# Writes a lot file of `lots` lots (default 100000) with 10 to 50 corners each, about one
# side in eight curved, for the parcelrep benchmark. Deterministic for a given seed.
#   awk -v lots=100000 [-v seed=1] -f bench/parcelrep_lots.awk > bench.lts
BEGIN {
    if (lots == "") lots = 100000
    if (seed == "") seed = 1
    srand(seed)
    pi = 3.141592653589793
    for (lot = 1; lot <= lots; lot++) {
        corners = 10 + int(rand() * 41)
        cx = 10000 + (lot % 300) * 400.0
        cy = 20000 + int(lot / 300) * 400.0
        print "LOT"
        print "Lot " lot " Block " int(lot / 20)
        radius = 60 + rand() * 120
        printf "Area %.4f\n", pi * radius * radius
        printf "Perimeter %.4f\n", 2 * pi * radius
        for (k = 0; k < corners; k++) {
            a = 2 * pi * k / corners
            r = radius * (0.85 + rand() * 0.3)
            bulge = rand() < 0.125 ? (rand() - 0.5) * 0.4 : 0
            printf "%.4f %.4f %.6f\n", cx + r * cos(a), cy + r * sin(a), bulge
        }
        print "END"
    }
}
