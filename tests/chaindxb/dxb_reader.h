// An independent reader of the DXB files the tests get back: it knows only the file
// format (header, number mode, line, line extension, arc, end byte).
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace cogo::test {

struct dxb_record {
    char kind;  // 'L' line, 'E' line extension, 'A' arc
    std::vector<double> values;
};

struct dxb_file {
    bool complete = false;  // ended with the end byte
    std::vector<dxb_record> records;
};

inline dxb_file read_dxb(const std::string& bytes) {
    static const std::string header("AutoCAD DXB 1.0\r\n\x1a\0\x87\x01\0", 22);
    if (bytes.compare(0, header.size(), header) != 0) throw std::runtime_error("bad DXB header");
    dxb_file out;
    std::size_t pos = header.size();
    auto doubles = [&](int count) {
        std::vector<double> values;
        for (int i = 0; i < count; ++i) {
            if (pos + 8 > bytes.size()) throw std::runtime_error("truncated record");
            std::uint64_t bits = 0;
            for (int b = 7; b >= 0; --b)
                bits = (bits << 8) | static_cast<unsigned char>(bytes[pos + b]);
            double v;
            std::memcpy(&v, &bits, 8);
            values.push_back(v);
            pos += 8;
        }
        return values;
    };
    while (pos < bytes.size()) {
        unsigned char type = static_cast<unsigned char>(bytes[pos++]);
        switch (type) {
            case 0x00:
                out.complete = true;
                if (pos != bytes.size()) throw std::runtime_error("bytes after the end");
                return out;
            case 0x01:
                out.records.push_back({'L', doubles(4)});
                break;
            case 0x82:
                out.records.push_back({'E', doubles(2)});
                break;
            case 0x08:
                out.records.push_back({'A', doubles(5)});
                break;
            default:
                throw std::runtime_error("unknown record type");
        }
    }
    return out;
}

}  // namespace cogo::test
