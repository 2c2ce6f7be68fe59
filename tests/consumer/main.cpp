// A program that uses the installed (or added) library as any other project would.
#include <Tolvane/Reproducer.hpp>

int main() { return Tolvane::topEntity(0); }
