// bwd_soak: the monkey soak from the command line.
//
//   bwd_soak [--entry=NAME] [--seed=N] [--ticks=N] [--minutes=M] [--events=FILE]
//            [--shots=DIR] [--no-quit] [--verbose] [--tour]
//
// One entry (or, without --entry, every entry in turn) for --ticks logic ticks a seed;
// with --minutes the seeds go on from --seed, entry after entry, until that much wall
// time has passed. Each run's seed is printed; the first fault stops the soak and is
// printed with its seed, tick and screen (a failing seed becomes a case of
// tests/soak/soak_test.cpp). --events records the first start's input for bwd_replay's
// play; --shots keeps a picture of each screen reached (on the display in DISPLAY);
// --tour first takes a level entry round its windows and the pause menu's screens.
#include <chrono>
#include <iostream>
#include <string>

#include "tests/soak/soak.h"

int main(int argc, char** argv) {
    soak::Options opts;
    std::string entry;
    double minutes = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* key) -> const char* {
            const std::string k = key;
            return a.rfind(k, 0) == 0 ? argv[i] + k.size() : nullptr;
        };
        if (const char* v = value("--entry="))
            entry = v;
        else if (const char* v = value("--seed="))
            opts.seed = std::stoi(v);
        else if (const char* v = value("--ticks="))
            opts.ticks = std::stoi(v);
        else if (const char* v = value("--minutes="))
            minutes = std::stod(v);
        else if (const char* v = value("--events="))
            opts.events = v;
        else if (const char* v = value("--shots="))
            opts.shots = v;
        else if (a == "--no-quit")
            opts.noQuit = true;
        else if (a == "--verbose")
            opts.verbose = true;
        else if (a == "--tour")
            opts.tour = true;
        else {
            std::cerr << "usage: bwd_soak [--entry=NAME] [--seed=N] [--ticks=N] [--minutes=M]\n"
                         "                [--events=FILE] [--shots=DIR] [--no-quit] [--verbose]\n"
                         "                [--tour]\n"
                         "entries:";
            for (const auto& e : soak::Entries()) std::cerr << ' ' << e.name;
            std::cerr << "\n";
            return 2;
        }
    }
    std::vector<const soak::Entry*> entries;
    if (!entry.empty()) {
        const soak::Entry* e = soak::FindEntry(entry);
        if (!e) {
            std::cerr << "bwd_soak: no entry " << entry << "\n";
            return 2;
        }
        entries.push_back(e);
    } else {
        for (const auto& e : soak::Entries()) entries.push_back(&e);
    }
    const auto began = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() / 60;
    };
    int runs = 0;
    do {
        for (const soak::Entry* e : entries) {
            const soak::Result r = soak::Run(*e, opts);
            ++runs;
            std::cout << e->name << " seed " << opts.seed << ": " << r.ticks << " ticks, "
                      << r.starts << " start(s), screens:";
            for (const auto& s : r.screens) std::cout << ' ' << s;
            std::cout << std::endl;
            if (!r.failure.empty()) {
                std::cout << "FAULT in " << e->name << ": " << r.failure << std::endl;
                return 1;
            }
            if (minutes > 0 && elapsed() >= minutes) break;
        }
        ++opts.seed;
    } while (minutes > 0 && elapsed() < minutes);
    std::cout << runs << " runs, no fault, " << elapsed() << " minutes" << std::endl;
    return 0;
}
