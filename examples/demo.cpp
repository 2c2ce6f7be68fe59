#include <Tolvane/Reproducer.hpp>

#include <iostream>

int main() { std::cout << "topEntity(42) = " << Tolvane::topEntity(42) << '\n'; }
