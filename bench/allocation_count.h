#pragma once
// Counts the program's heap allocations (global operator new is replaced in
// allocation_count.cpp), so a benchmark can show that its path makes none.

namespace bench {

long AllocationCount();

}  // namespace bench
