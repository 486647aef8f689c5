// bwd-pak OUT.pak [NAME=]FILE...: packs files into a resource archive. An item is named after
// its file name (without folders) unless NAME= is given.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/pak/pak_writer.h"

// Loads all inputs into memory before WriteArchive runs, so an unreadable file leaves an existing
// OUT.pak untouched. Exits with 2 for wrong usage and 1 for a failed read, build or write.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bwd-pak OUT.pak [NAME=]FILE...\n");
        return 2;
    }
    try {
        std::vector<pak::Item> items;
        for (int i = 2; i < argc; ++i) {
            std::string arg = argv[i];
            std::string name, path = arg;
            // Splits at the first '=': "a=b=c" stores file "b=c" as "a". A path that itself
            // contains '=' therefore needs an explicit NAME=.
            if (const auto eq = arg.find('='); eq != std::string::npos) {
                name = arg.substr(0, eq);
                path = arg.substr(eq + 1);
            } else {
                const auto slash = arg.find_last_of('/');
                name = slash == std::string::npos ? arg : arg.substr(slash + 1);
            }
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "bwd-pak: cannot read %s\n", path.c_str());
                return 1;
            }
            // Stream buffer iterators copy every byte, whereas formatted reading would skip
            // whitespace.
            items.push_back({name, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                                             std::istreambuf_iterator<char>())});
        }
        pak::WriteArchive(argv[1], items);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bwd-pak: %s\n", e.what());
        return 1;
    }
    return 0;
}
