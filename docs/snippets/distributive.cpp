// SPDX-License-Identifier: MIT
#include <Distributive/Distributive.hpp>

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

void shown() {
  // readme-begin
  using Distributive::kind;

  constexpr auto vectors = Distributive::applicable(
      []<class Fn, class A>(Fn fn, const std::vector<A>& xs) {  // map: fn over every element
        std::vector<std::invoke_result_t<const Fn&, const A&>> out;
        for (const A& x : xs) out.push_back(fn(x));
        return out;
      },
      []<class Fn, class A>(const Distributive::Deferred<std::vector<Fn>>& fs, const std::vector<A>& xs) {
        std::vector<std::invoke_result_t<const Fn&, const A&>> out;  // apply: every function to every argument
        for (const Fn& f : fs.get())
          for (const A& x : xs) out.push_back(f(x));
        return out;
      });

  const std::vector<std::tuple<int, std::string>> rows{{1, "one"}, {2, "two"}, {3, "three"}};
  const auto [numbers, names] = Distributive::distribute(kind<std::vector>, vectors, rows);
  numbers.get();  // {1, 2, 3}: mapped now, on the first read
  names.get();    // {"one", "two", "three"}
  const auto pairs = Distributive::antidistribute(kind<std::vector>, vectors, std::tie(numbers, names));
  // readme-end
}
