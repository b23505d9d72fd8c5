# Writes a curve table of `rows` rows (awk -v rows=N -f gen_curves.awk): eight full
# 30-character fields a row, the curve field C1, C2, ... in ascending order, lots of 20
# curves each, so the table is already in key order both by curve and by lot.
BEGIN {
    if (rows == "") rows = 1000000
    for (i = 1; i <= rows; i++) {
        printf "%-30s%-30s%-30s%-30s%-30s%-30s%-30s%-30s\n", \
            "LOT " int((i - 1) / 20 + 1), "C" i, "R=" (100 + i % 900) ".00", \
            "L=" (i % 97) ".25", "D=12-30-" (i % 60), "T=45.10", "CH=88.02", "CB=N 45-00-00 E"
    }
}
