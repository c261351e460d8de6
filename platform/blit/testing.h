#pragma once

#include <string_view>
#include <vector>

// For tests only, which check every kernel set the processor has: what the program itself never
// calls. The program runs the widest set, chosen on first use.
namespace platform::blit {

// Every kernel set built for this target, widest first.
std::vector<std::string_view> KernelSetNames();

// Makes Kernels() give the set named `name`; false, changing nothing, when there is no such set
// or the processor lacks it.
bool UseKernelSet(std::string_view name);

// Back to the program's own choice.
void UseWidestKernelSet();

}  // namespace platform::blit
