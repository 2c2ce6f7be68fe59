// SPDX-License-Identifier: MIT
// Distributing a list of pairs into a pair of lists, and collecting it back.
//
// The container kind is std::vector; the caller supplies how to map over it and how to apply a list
// of functions to a list of arguments (here: every function to every argument), as two lambdas.

#include <Distributive/Distributive.hpp>

#include <iostream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

constexpr auto vectors = Distributive::applicable(
    // map: fn over every element.
    []<class Fn, class A>(Fn fn, const std::vector<A>& xs) {
      std::vector<std::invoke_result_t<const Fn&, const A&>> out;
      out.reserve(xs.size());
      for (const A& x : xs) out.push_back(fn(x));
      return out;
    },
    // apply: every function, read from its Deferred, to every argument.
    []<class Fn, class A>(const Distributive::Deferred<std::vector<Fn>>& fs, const std::vector<A>& xs) {
      std::vector<std::invoke_result_t<const Fn&, const A&>> out;
      for (const Fn& f : fs.get())
        for (const A& x : xs) out.push_back(f(x));
      return out;
    });

int main() {
  using Distributive::kind;
  const std::vector<std::tuple<int, std::string>> rows{{1, "one"}, {2, "two"}, {3, "three"}};

  // Nothing is mapped yet: each element is computed on its first read.
  const auto [numbers, names] = Distributive::distribute(kind<std::vector>, vectors, rows);
  for (int n : numbers.get()) std::cout << n << ' ';
  for (const std::string& s : names.get()) std::cout << s << ' ';
  std::cout << '\n';  // 1 2 3 one two three

  // Back again: with this apply, every combination of a number and a name.
  const auto pairs = Distributive::antidistribute(kind<std::vector>, vectors, std::tie(numbers, names));
  std::cout << pairs.size() << " pairs, the last (" << std::get<0>(pairs.back()) << ", " << std::get<1>(pairs.back())
            << ")\n";  // 9 pairs, the last (3, three)
}
