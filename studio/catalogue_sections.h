// Walks a catalogue table whose entries carry a section number: each entry in order,
// and a step between one section and the next. The caller takes the last section's
// step itself, after whatever closes the catalogue.
#pragma once

template <typename Table, typename Each, typename Step>
void WalkCatalogueSections(const Table& table, Each each, Step step) {
    if (table.empty()) return;
    auto section = table.front().section;
    for (const auto& entry : table) {
        if (entry.section != section) {
            step();
            section = entry.section;
        }
        each(entry);
    }
}
