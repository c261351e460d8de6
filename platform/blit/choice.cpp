/*
 * Builds the one kernel table the program runs on, at first use, by writing the widest supported
 * set's entries over a copy of the plain ones. A set can also be picked by name, which refills
 * that same table.
 */
#include <vector>

#include "platform/blit/kernels.h"
#include "platform/blit/sets.h"
#include "platform/blit/testing.h"

namespace platform::blit {

namespace {

// The plain kernels with what `set` speeds up written over them.
KernelTable TableOf(const KernelSet& set) {
    KernelTable table = PlainKernels();
    set.overrides(table);
    return table;
}

const KernelSet& WidestSet() {
    for (const KernelSet* set : kKernelSets)
        if (set->supported()) return *set;
    return kPlainSet;
}

}  // namespace

KernelTable& KernelsInUse() {
    static KernelTable inUse = TableOf(WidestSet());
    return inUse;
}

std::vector<std::string_view> KernelSetNames() {
    std::vector<std::string_view> names;
    for (const KernelSet* set : kKernelSets) names.push_back(set->name);
    return names;
}

bool UseKernelSet(std::string_view name) {
    for (const KernelSet* set : kKernelSets) {
        if (set->name != name) continue;
        if (!set->supported()) return false;
        // Assigned in place: Kernels() keeps a reference to this table, so it sees the new entries
        // without asking again.
        KernelsInUse() = TableOf(*set);
        return true;
    }
    return false;
}

void UseWidestKernelSet() { KernelsInUse() = TableOf(WidestSet()); }

}  // namespace platform::blit
