// SPDX-License-Identifier: MIT
#include <Distributive/Distributive.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Every allocation of this program, counted, so that a test can tell how many a call makes.
std::atomic<std::size_t> allocations{0};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

}  // namespace

// Out of line, so that g++ does not see new's and free's pointer meet and take them for a mismatch.
// NOLINTBEGIN(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory): replacements for the global
// allocation functions, which hand out raw memory by definition
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// NOLINTEND(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)

namespace {

namespace dist = Distributive;
using dist::Deferred;
using dist::kind;

// Thrown by the test abstractions; deliberately not a std::exception, so that it can only arrive
// unchanged.
struct Failure {
  std::string call;
};

// Runs f.template operator()<I>() for I = 0 .. N-1 in order.
template <std::size_t N, class Fn>
void forEachIndex(Fn&& f) {
  [&]<std::size_t... Is>(std::index_sequence<Is...>) {
    (f.template operator()<Is>(), ...);
  }(std::make_index_sequence<N>{});
}

// Element types that all differ, with distinct values; a tuple of n elements takes the first n.
using Five = std::tuple<int, std::string, double, char, std::vector<int>>;
Five five() { return {10, "eleven", 12.5, 'd', {1, 4}}; }

template <std::size_t N, class All>
auto firstOf(const All& all) {
  return [&]<std::size_t... Is>(std::index_sequence<Is...>) {
    return std::tuple<std::tuple_element_t<Is, All>...>(std::get<Is>(all)...);
  }(std::make_index_sequence<N>{});
}

// --- A recording container kind: one optional slot and a name; map and apply log each call. -----

struct Log {
  std::vector<std::string> calls;
  std::string failOn;  // the call that throws while `failures` lasts
  int failures = 0;

  void record(const std::string& call) {
    calls.push_back(call);
    if (failures > 0 && call == failOn) {
      --failures;
      throw Failure{call};
    }
  }
};

template <class T>
struct Tape {
  std::optional<T> value;
  std::string name;
};

struct TapeMap {
  Log* log;

  template <class Fn, class A>
  Tape<std::invoke_result_t<const Fn&, const A&>> map(Fn fn, const Tape<A>& xs) const {
    log->record("map " + xs.name);
    if (!xs.value) return {std::nullopt, "map(" + xs.name + ")"};
    return {fn(*xs.value), "map(" + xs.name + ")"};
  }
};

struct TapeApp : TapeMap {
  using Mappable = TapeMap;
  bool readsFunctions = true;

  template <class Fn, class A>
  Tape<std::invoke_result_t<const Fn&, const A&>> apply(const Deferred<Tape<Fn>>& fs, const Tape<A>& xs) const {
    log->record("apply " + xs.name);
    if (!readsFunctions) return {std::nullopt, "apply(?," + xs.name + ")"};
    const Tape<Fn>& f = fs.get();
    if (!f.value || !xs.value) return {std::nullopt, "apply(" + f.name + "," + xs.name + ")"};
    return {(*f.value)(*xs.value), "apply(" + f.name + "," + xs.name + ")"};
  }
};

// The inputs c0 .. c(n-1) of antidistribute, each holding its element of `x`.
template <class... Ts>
std::tuple<Tape<Ts>...> tapes(const std::tuple<Ts...>& x) {
  return [&]<std::size_t... Is>(std::index_sequence<Is...>) {
    return std::tuple<Tape<Ts>...>{Tape<Ts>{std::get<Is>(x), "c" + std::to_string(Is)}...};
  }(std::index_sequence_for<Ts...>{});
}

// --- Deferred ------------------------------------------------------------------------------------

static_assert(!std::is_default_constructible_v<Deferred<int>>);
static_assert(std::same_as<decltype(dist::defer([] { return 1L; })), Deferred<long>>);

TEST(Deferred, ComputesOnTheFirstReadOnlyAndEveryCopySharesTheResult) {
  int runs = 0;
  Deferred<std::string> d([&] {
    ++runs;
    return std::string("value");
  });
  Deferred<std::string> before = d;
  EXPECT_EQ(runs, 0);

  const std::string& first = before.get();
  EXPECT_EQ(first, "value");
  EXPECT_EQ(runs, 1);

  Deferred<std::string> after = d;
  // A move copies: `after` stays readable. Both findings are the behaviour under test.
  // NOLINTNEXTLINE(performance-move-const-arg)
  Deferred<std::string> moved = std::move(after);
  // NOLINTNEXTLINE(bugprone-use-after-move)
  for (const Deferred<std::string>* reader : {&d, &before, &after, &moved}) EXPECT_EQ(&reader->get(), &first);
  EXPECT_EQ(&*d, &first);
  EXPECT_EQ(d->size(), 5U);
  EXPECT_EQ(runs, 1);
}

TEST(Deferred, AThrowingComputationStoresNothingAndTheNextReadRunsItAgain) {
  int runs = 0;
  Deferred<int> d([&] {
    if (++runs == 1) throw Failure{"first run"};
    return 7;
  });
  const Deferred<int> copy = d;  // NOLINT(performance-unnecessary-copy-initialization): the copy is under test
  try {
    (void)d.get();
    ADD_FAILURE() << "the first read should throw";
  } catch (const Failure& f) {
    EXPECT_EQ(f.call, "first run");
  }
  EXPECT_EQ(copy.get(), 7);
  EXPECT_EQ(d.get(), 7);
  EXPECT_EQ(runs, 2);
}

TEST(Deferred, TakesAMoveOnlyComputationAndDropsItOnceComputed) {
  auto input = std::make_shared<int>(5);
  const std::weak_ptr<int> watch = input;
  auto d = dist::defer([owned = std::make_unique<std::shared_ptr<int>>(std::move(input))] { return **owned * 2; });
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(d.get(), 10);
  EXPECT_TRUE(watch.expired());
}

// --- Interfaces and their checks -----------------------------------------------------------------

// Exactly the tuples of two to five elements have an instance; the element types are independent.
static_assert(!dist::HasFunctorProduct<std::tuple<>>);
static_assert(!dist::HasFunctorProduct<std::tuple<int>>);
static_assert(dist::HasFunctorProduct<std::tuple<int, std::string>>);
static_assert(dist::HasFunctorProduct<std::tuple<int, std::string, double>>);
static_assert(dist::HasFunctorProduct<std::tuple<int, std::string, double, char>>);
static_assert(dist::HasFunctorProduct<Five>);
static_assert(!dist::HasFunctorProduct<std::tuple<int, int, int, int, int, int>>);
static_assert(!dist::HasFunctorProduct<std::tuple<int, int, int, int, int, int, int>>);
static_assert(dist::HasFunctorProduct<std::pair<int, std::string>>);
static_assert(!dist::HasFunctorProduct<int>);
// Every element is copied out of a container, so each must be a copyable object.
static_assert(!dist::HasFunctorProduct<std::tuple<std::unique_ptr<int>, int>>);
static_assert(!dist::HasFunctorProduct<std::pair<int, std::unique_ptr<int>>>);
static_assert(!dist::HasFunctorProduct<std::tuple<int&, std::string&>>);

struct NoMap {};
struct ApplyWithoutMappableName : TapeMap {
  template <class Fn, class A>
  Tape<std::invoke_result_t<const Fn&, const A&>> apply(const Deferred<Tape<Fn>>&, const Tape<A>&) const;
};
// Its own map hides the base's from its users, while the base's is the one that distribute stores.
struct DeclaresItsOwnMap : TapeApp {
  template <class Fn, class A>
  Tape<std::invoke_result_t<const Fn&, const A&>> map(Fn, const Tape<A>&) const;
};

static_assert(dist::Mappable<TapeMap, Tape>);
static_assert(!dist::Mappable<NoMap, Tape>);
static_assert(!dist::Mappable<TapeMap, std::vector>);  // its map takes and makes Tapes
static_assert(dist::Applicable<TapeApp, Tape>);
static_assert(!dist::Applicable<TapeMap, Tape>);  // no apply
static_assert(!dist::Applicable<ApplyWithoutMappableName, Tape>);
static_assert(!dist::Applicable<DeclaresItsOwnMap, Tape>);
static_assert(!dist::Applicable<TapeApp, std::optional>);

template <template <class...> class F, class A, class C>
concept CanDistribute = requires(const A& a, const C& c) { dist::distribute(kind<F>, a, c); };
template <template <class...> class F, class A, class D>
concept CanAntidistribute = requires(const A& a, const D& d) { dist::antidistribute(kind<F>, a, d); };

static_assert(CanDistribute<Tape, TapeApp, Tape<std::tuple<int, char>>>);
static_assert(!CanDistribute<Tape, TapeApp, std::optional<std::tuple<int, char>>>);  // another kind
static_assert(!CanDistribute<Tape, TapeMap, Tape<std::tuple<int, char>>>);
static_assert(!CanDistribute<Tape, TapeApp, Tape<std::tuple<int>>>);
static_assert(!CanDistribute<Tape, TapeApp, Tape<std::tuple<int, int, int, int, int, int>>>);
static_assert(CanDistribute<Tape, TapeApp, Tape<std::pair<int, char>>>);
static_assert(CanDistribute<Tape, TapeApp, Deferred<Tape<std::tuple<int, char>>>>);
static_assert(!CanDistribute<Tape, TapeApp, Tape<std::tuple<std::unique_ptr<int>, int>>>);
static_assert(!CanDistribute<Tape, TapeApp, Tape<std::tuple<int&, char&>>>);
static_assert(!CanDistribute<Tape, DeclaresItsOwnMap, Tape<std::tuple<int, char>>>);
static_assert(CanAntidistribute<Tape, TapeApp, std::tuple<Tape<int>, Deferred<Tape<char>>>>);
static_assert(CanAntidistribute<Tape, TapeApp, std::pair<Tape<int>, Tape<char>>>);
static_assert(CanAntidistribute<Tape, TapeApp, std::tuple<Tape<int>&, const Deferred<Tape<char>>&>>);  // std::tie
static_assert(CanAntidistribute<Tape, TapeApp, std::tuple<Tape<int>&&, Tape<char>&&>>);  // std::forward_as_tuple
static_assert(!CanAntidistribute<Tape, TapeApp, std::tuple<Tape<int>, std::optional<char>>>);
static_assert(!CanAntidistribute<Tape, TapeApp, std::tuple<Tape<int>>>);
static_assert(!CanAntidistribute<Tape, TapeApp, std::tuple<Tape<std::unique_ptr<int>>, Tape<int>>>);
static_assert(!CanAntidistribute<Tape, DeclaresItsOwnMap, std::tuple<Tape<int>, Tape<char>>>);

// The distributed form has one deferred container per position, and antidistribute takes it back.
static_assert(std::same_as<decltype(dist::distribute(kind<Tape>, std::declval<TapeApp>(),
                                                     std::declval<Tape<std::tuple<int, std::string>>>())),
                           std::tuple<Deferred<Tape<int>>, Deferred<Tape<std::string>>>>);
static_assert(std::same_as<
              dist::FunctorProduct<Five>::Distributed<std::vector>,
              std::tuple<Deferred<std::vector<int>>, Deferred<std::vector<std::string>>, Deferred<std::vector<double>>,
                         Deferred<std::vector<char>>, Deferred<std::vector<std::vector<int>>>>>);
static_assert(std::same_as<decltype(dist::antidistribute(kind<Tape>, std::declval<TapeApp>(),
                                                         std::declval<std::tuple<Deferred<Tape<int>>, Tape<char>>>())),
                           Tape<std::tuple<int, char>>>);
// A pair distributes to a pair and collects from one.
static_assert(std::same_as<decltype(dist::distribute(kind<Tape>, std::declval<TapeApp>(),
                                                     std::declval<Deferred<Tape<std::pair<int, char>>>>())),
                           std::pair<Deferred<Tape<int>>, Deferred<Tape<char>>>>);
static_assert(std::same_as<decltype(dist::antidistribute(kind<Tape>, std::declval<TapeApp>(),
                                                         std::declval<std::pair<Tape<int>, Deferred<Tape<char>>>>())),
                           Tape<std::pair<int, char>>>);

// --- The calls made, for every tuple size ----------------------------------------------------------

template <class Size>
class EveryTupleSize : public ::testing::Test {};
using Sizes = ::testing::Types<std::integral_constant<std::size_t, 2>, std::integral_constant<std::size_t, 3>,
                               std::integral_constant<std::size_t, 4>, std::integral_constant<std::size_t, 5>>;
TYPED_TEST_SUITE(EveryTupleSize, Sizes);

TYPED_TEST(EveryTupleSize, DistributeMapsProjectionIOnTheFirstReadOfElementIOnly) {
  constexpr std::size_t n = TypeParam::value;
  using P = decltype(firstOf<n>(five()));
  const P x = firstOf<n>(five());
  Log log;
  const auto d = dist::distribute(kind<Tape>, TapeApp{{&log}}, Tape<P>{x, "c"});
  EXPECT_TRUE(log.calls.empty());

  forEachIndex<n>([&]<std::size_t I>() {
    SCOPED_TRACE("element " + std::to_string(I));
    const auto& element = std::get<I>(d).get();
    EXPECT_EQ(element.value, std::get<I>(x));
    EXPECT_EQ(element.name, "map(c)");
    EXPECT_EQ(log.calls, std::vector<std::string>(I + 1, "map c"));
    (void)std::get<I>(d).get();
    EXPECT_EQ(log.calls.size(), I + 1);
  });
}

TYPED_TEST(EveryTupleSize, AntidistributeAppliesDirectlyOverTheLastInputAndDefersTheLeftNestedSteps) {
  constexpr std::size_t n = TypeParam::value;
  const auto x = firstOf<n>(five());
  const auto inputs = tapes(x);

  // An apply that reads its functions: each read runs the step below it, down to the map over c0.
  Log log;
  const auto r = dist::antidistribute(kind<Tape>, TapeApp{{&log}}, inputs);
  std::vector<std::string> calls;
  for (std::size_t k = n - 1; k >= 1; --k) calls.push_back("apply c" + std::to_string(k));
  calls.emplace_back("map c0");
  EXPECT_EQ(log.calls, calls);
  std::string nesting = "map(c0)";
  for (std::size_t k = 1; k < n; ++k) {
    nesting.insert(0, "apply(");
    nesting += ",c" + std::to_string(k) + ")";
  }
  EXPECT_EQ(r.name, nesting);
  EXPECT_EQ(r.value, x);

  // An apply that leaves them unread: only the direct call happens.
  Log unread;
  const auto lazy = dist::antidistribute(kind<Tape>, TapeApp{{&unread}, false}, inputs);
  EXPECT_EQ(unread.calls, std::vector<std::string>{"apply c" + std::to_string(n - 1)});
  EXPECT_FALSE(lazy.value);
}

TEST(Distribute, ReadingOnlyElementTwoOfAFiveTupleMakesOneCallInAll) {
  Log log;
  {
    const auto d = dist::distribute(kind<Tape>, TapeApp{{&log}}, Tape<Five>{five(), "c"});
    EXPECT_EQ(std::get<2>(d).get().value, 12.5);
  }
  EXPECT_EQ(log.calls, std::vector<std::string>{"map c"});
}

TEST(Distribute, ADeferredInputIsReadOnTheFirstReadOfAnyElementAndOnlyOnce) {
  Log log;
  const Deferred<Tape<Five>> input([&] {
    log.record("input");
    return Tape<Five>{five(), "c"};
  });
  const auto d = dist::distribute(kind<Tape>, TapeApp{{&log}}, input);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(std::get<4>(d)->value, std::get<4>(five()));
  EXPECT_EQ(std::get<0>(d)->value, 10);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"input", "map c", "map c"}));
}

// --- Failures --------------------------------------------------------------------------------------

TEST(Distribute, AFailingMapSurfacesOnTheReadThatCallsItAndTheNextReadCallsAgain) {
  Log log{.calls = {}, .failOn = "map c", .failures = 1};
  const auto d = dist::distribute(kind<Tape>, TapeApp{{&log}}, Tape<Five>{five(), "c"});
  try {
    (void)std::get<3>(d).get();
    ADD_FAILURE() << "the read should throw";
  } catch (const Failure& f) {
    EXPECT_EQ(f.call, "map c");
  }
  EXPECT_EQ(std::get<3>(d).get().value, 'd');
  EXPECT_EQ(std::get<3>(d).get().value, 'd');
  EXPECT_EQ(log.calls.size(), 2U);
}

TEST(Antidistribute, AFailingCallSurfacesFromTheCallUnchanged) {
  struct Case {
    std::string failOn;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"apply c2", {"apply c2"}},                      // the direct apply
      {"apply c1", {"apply c2", "apply c1"}},          // a deferred step, run when it is read
      {"map c0", {"apply c2", "apply c1", "map c0"}},  // the innermost map
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failOn);
    Log log{.calls = {}, .failOn = c.failOn, .failures = 1};
    try {
      (void)dist::antidistribute(kind<Tape>, TapeApp{{&log}}, tapes(firstOf<3>(five())));
      ADD_FAILURE() << "antidistribute should throw";
    } catch (const Failure& f) {
      EXPECT_EQ(f.call, c.failOn);
    }
    EXPECT_EQ(log.calls, c.calls);
  }
}

// --- A one-slot container kind that counts the copies of its containers and its Applicable --------

struct Copies {
  int applicables = 0;
  int containers = 0;
};

template <class T>
struct Box {
  explicit Box(T v, Copies* c = nullptr) : value(std::move(v)), copies(c) {}
  Box(const Box& other) : value(other.value), copies(other.copies) {
    if (copies != nullptr) ++copies->containers;
  }
  Box(Box&&) noexcept = default;
  Box& operator=(const Box&) = default;
  Box& operator=(Box&&) noexcept = default;
  ~Box() = default;

  T value;
  Copies* copies;
};

struct BoxMap {
  explicit BoxMap(Copies* c = nullptr) : copies(c) {}
  BoxMap(const BoxMap& other) : copies(other.copies) {
    if (copies != nullptr) ++copies->applicables;
  }
  BoxMap(BoxMap&&) noexcept = default;
  BoxMap& operator=(const BoxMap&) = default;
  BoxMap& operator=(BoxMap&&) noexcept = default;
  ~BoxMap() = default;

  template <class Fn, class A>
  Box<std::invoke_result_t<const Fn&, const A&>> map(Fn fn, const Box<A>& xs) const {
    return Box<std::invoke_result_t<const Fn&, const A&>>(fn(xs.value), xs.copies);
  }

  Copies* copies;
};

struct BoxApp : BoxMap {
  using Mappable = BoxMap;
  using BoxMap::BoxMap;

  template <class Fn, class A>
  Box<std::invoke_result_t<const Fn&, const A&>> apply(const Deferred<Box<Fn>>& fs, const Box<A>& xs) const {
    return Box<std::invoke_result_t<const Fn&, const A&>>(fs.get().value(xs.value), xs.copies);
  }
};

using Mixed = std::tuple<int, std::string, double, std::vector<int>, std::optional<char>>;
Mixed mixed() { return {7, "seven", 7.5, {7, 70}, 'z'}; }

template <class... Ts>
std::tuple<Box<Ts>...> boxes(const std::tuple<Ts...>& x, Copies* copies = nullptr) {
  return std::apply([&](const Ts&... v) { return std::tuple<Box<Ts>...>(Box<Ts>(v, copies)...); }, x);
}

template <class Distributed>
void readAll(const Distributed& d) {
  std::apply([](const auto&... element) { ((void)element.get(), ...); }, d);
}

TEST(OneSlot, DistributeAndAntidistributeKeepEachValueInItsPlaceAndType) {
  const Mixed x = mixed();
  const auto d = dist::distribute(kind<Box>, BoxApp(), Box<Mixed>(x));
  static_assert(std::same_as<std::remove_const_t<decltype(d)>,
                             std::tuple<Deferred<Box<int>>, Deferred<Box<std::string>>, Deferred<Box<double>>,
                                        Deferred<Box<std::vector<int>>>, Deferred<Box<std::optional<char>>>>>);
  EXPECT_EQ(std::get<0>(d)->value, 7);
  EXPECT_EQ(std::get<1>(d)->value, "seven");
  EXPECT_EQ(std::get<2>(d)->value, 7.5);
  EXPECT_EQ(std::get<3>(d)->value, (std::vector<int>{7, 70}));
  EXPECT_EQ(std::get<4>(d)->value, 'z');

  const Box<Mixed> back = dist::antidistribute(kind<Box>, BoxApp(), d);
  EXPECT_EQ(back.value, x);
  EXPECT_EQ(dist::antidistribute(kind<Box>, BoxApp(), boxes(x)).value, x);
}

TEST(Ownership, LvalueInputsAreCopiedOncePerCallAndNeverAfter) {
  Copies copies;
  const BoxApp app(&copies);
  const Box<Mixed> c(mixed(), &copies);

  const auto d = dist::distribute(kind<Box>, app, c);
  EXPECT_EQ(copies.applicables, 1);  // the Mappable, taken out before anything is read
  EXPECT_EQ(copies.containers, 1);
  readAll(d);
  readAll(d);
  EXPECT_EQ(copies.applicables, 1);
  EXPECT_EQ(copies.containers, 1);

  copies = {};
  const auto inputs = boxes(mixed(), &copies);
  copies = {};
  EXPECT_EQ(dist::antidistribute(kind<Box>, app, inputs).value, mixed());
  EXPECT_EQ(copies.applicables, 1);
  EXPECT_EQ(copies.containers, 4);  // c0 .. c3; the direct apply reads c4 during the call

  copies = {};
  const auto tied = std::apply([](const auto&... box) { return std::tie(box...); }, inputs);
  EXPECT_EQ(dist::antidistribute(kind<Box>, app, tied).value, mixed());
  EXPECT_EQ(copies.containers, 4);  // std::tie's elements are lvalues, copied as the tuple's are

  copies = {};
  EXPECT_EQ(dist::antidistribute(kind<Box>, app, d).value, mixed());
  EXPECT_EQ(copies.applicables, 1);
  EXPECT_EQ(copies.containers, 0);  // deferred inputs are shared, not copied
}

TEST(Ownership, RvalueInputsAreMovedInAndNeverCopied) {
  Copies copies;
  const auto d = dist::distribute(kind<Box>, BoxApp(&copies), Box<Mixed>(mixed(), &copies));
  readAll(d);
  EXPECT_EQ(dist::antidistribute(kind<Box>, BoxApp(&copies), boxes(mixed(), &copies)).value, mixed());
  auto parts = boxes(mixed(), &copies);
  const auto moved = std::apply(
      [&](auto&... box) {
        return dist::antidistribute(kind<Box>, BoxApp(&copies), std::forward_as_tuple(std::move(box)...));
      },
      parts);
  EXPECT_EQ(moved.value, mixed());
  EXPECT_EQ(copies.applicables, 0);
  EXPECT_EQ(copies.containers, 0);
}

// --- A lazy container kind: map and apply return containers that compute when read, so the results
// of both operations use the stored inputs long after the caller's temporaries are gone. -----------

template <class T>
struct Later {
  Deferred<T> value;
};

struct LaterMap {
  std::vector<std::string>* calls;  // read on every call, so a dangling Applicable shows under ASan

  template <class Fn, class A>
  Later<std::invoke_result_t<const Fn&, const A&>> map(Fn fn, const Later<A>& xs) const {
    calls->emplace_back("map");
    return {dist::defer([fn, xs] { return fn(xs.value.get()); })};
  }
};

struct LaterApp : LaterMap {
  using Mappable = LaterMap;

  template <class Fn, class A>
  Later<std::invoke_result_t<const Fn&, const A&>> apply(const Deferred<Later<Fn>>& fs, const Later<A>& xs) const {
    calls->emplace_back("apply");
    return {dist::defer([fs, xs] { return fs.get().value.get()(xs.value.get()); })};
  }
};

template <class T>
Later<T> later(T v) {
  return {dist::defer([v = std::move(v)] { return v; })};
}

TEST(Ownership, ResultsOutliveTemporaryInputs) {
  std::vector<std::string> calls;
  const auto d = dist::distribute(kind<Later>, LaterApp{{&calls}}, later(mixed()));
  const auto r = dist::antidistribute(kind<Later>, LaterApp{{&calls}},
                                      std::tuple{later(1), later(std::string("one")), later('1')});
  EXPECT_EQ(calls, std::vector<std::string>{"apply"});

  EXPECT_EQ(std::get<3>(d)->value.get(), (std::vector<int>{7, 70}));
  EXPECT_EQ(r.value.get(), std::tuple(1, std::string("one"), '1'));
  EXPECT_EQ(calls, (std::vector<std::string>{"apply", "map", "apply", "map"}));
}

// A step whose input fails to compute runs again on the next read, and the steps below it stay the
// call's however often the steps above them run: each run takes its own share of the one below.
TEST(Ownership, AStepThatFailsRunsAgainWithTheStepsBelowItIntact) {
  std::vector<std::string> calls;
  int attempts = 0;
  const auto r = dist::antidistribute(kind<Later>, LaterApp{{&calls}},
                                      std::tuple{later(1), dist::defer([&attempts] {
                                                   if (attempts++ == 0) throw std::runtime_error("not yet");
                                                   return later(std::string("one"));
                                                 }),
                                                 later('1')});
  EXPECT_THROW((void)r.value.get(), std::runtime_error);
  EXPECT_EQ(r.value.get(), std::tuple(1, std::string("one"), '1'));
  EXPECT_EQ(attempts, 2);
}

// --- A view kind: map returns a sequence that reads its argument on every access, as a transform
// view over a ref_view does, so a result is sound only while what its call stored is alive. --------

template <class T>
struct Seq {
  std::size_t size = 0;
  std::function<T(std::size_t)> at;
};

struct SeqMap {
  template <class Fn, class A>
  Seq<std::invoke_result_t<const Fn&, const A&>> map(Fn fn, const Seq<A>& xs) const {
    return {xs.size, [fn, &xs](std::size_t i) { return fn(xs.at(i)); }};
  }
};

// The i-th function applied to the i-th argument; the functions are kept as a copy of `fs`, the
// arguments are viewed.
struct SeqApp : SeqMap {
  using Mappable = SeqMap;

  template <class Fn, class A>
  Seq<std::invoke_result_t<const Fn&, const A&>> apply(const Deferred<Seq<Fn>>& fs, const Seq<A>& xs) const {
    return {xs.size, [fs, &xs](std::size_t i) { return fs.get().at(i)(xs.at(i)); }};
  }
};

// The sequence of make(0), ..., make(n - 1), each made afresh on access, never copied.
template <class T, class Make>
Seq<T> generated(std::size_t n, Make make) {
  return {n, [make](std::size_t i) { return T(make(i)); }};
}

using Row = std::tuple<int, std::string, char>;
Row row(std::size_t i) { return {static_cast<int>(i), "s" + std::to_string(i), static_cast<char>('a' + i)}; }

TEST(Lifetime, ViewsIntoWhatTheCallStoredStayValidOnceEveryElementIsComputed) {
  const auto d = dist::distribute(kind<Seq>, SeqApp(), generated<Row>(3, row));
  readAll(d);  // every element computed: the call's results are all that refer to its block
  EXPECT_EQ(std::get<0>(d)->at(2), 2);
  EXPECT_EQ(std::get<1>(d)->at(1), "s1");
  EXPECT_EQ(std::get<2>(d)->at(0), 'a');

  // The caller keeps the inputs, since the result views the last of them.
  const auto inputs = std::tuple{generated<int>(2, [](std::size_t i) { return static_cast<int>(i); }),
                                 generated<std::string>(2, [](std::size_t i) { return "s" + std::to_string(i); }),
                                 generated<char>(2, [](std::size_t i) { return static_cast<char>('a' + i); })};
  const auto r = dist::antidistribute(kind<Seq>, SeqApp(), inputs);
  EXPECT_EQ(r.at(1), row(1));
  EXPECT_EQ(r.at(0), row(0));
  EXPECT_EQ(r.at(1), row(1));
}

TEST(Lifetime, WhatACallStoresGoesWithItsLastResultAndNotBefore) {
  auto token = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = token;
  const auto withToken = [&](auto make) { return [token, make](std::size_t i) { return make(i); }; };

  std::optional<Deferred<Seq<std::string>>> kept;
  {
    const auto d = dist::distribute(kind<Seq>, SeqApp(), generated<Row>(2, withToken(row)));
    kept = std::get<1>(d);
  }
  token.reset();
  EXPECT_EQ((*kept)->at(1), "s1");
  EXPECT_FALSE(watch.expired());
  kept.reset();
  EXPECT_TRUE(watch.expired());

  // The steps' containers keep copies of the functions below them, inside the one block: all of it
  // still goes with the result. The first inputs are temporaries, moved in; the last is viewed by the
  // result, so it is the caller's to keep.
  token = std::make_shared<int>(0);
  const std::weak_ptr<int> stepsWatch = token;
  {
    const auto last = generated<char>(2, [](std::size_t i) { return static_cast<char>('a' + i); });
    const auto r = dist::antidistribute(
        kind<Seq>, SeqApp(),
        std::forward_as_tuple(generated<int>(2, withToken([](std::size_t i) { return static_cast<int>(i); })),
                              generated<std::string>(2, [](std::size_t i) { return "s" + std::to_string(i); }), last));
    token.reset();
    EXPECT_EQ(r.at(1), row(1));
    EXPECT_FALSE(stepsWatch.expired());
  }
  EXPECT_TRUE(stepsWatch.expired());
}

// --- Copies and allocations --------------------------------------------------------------------------

// Counts the copies of each of five positions; moves are free.
std::array<int, 5> copiesAt{};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

struct Tally {
  explicit Tally(std::size_t p) : position(p) {}
  Tally(const Tally& other) : position(other.position) { ++copiesAt.at(position); }
  Tally(Tally&&) noexcept = default;
  Tally& operator=(const Tally&) = delete;
  Tally& operator=(Tally&&) noexcept = default;
  ~Tally() = default;

  std::size_t position;
};
using Tallies = std::tuple<Tally, Tally, Tally, Tally, Tally>;

TEST(Copies, EachElementIsCopiedOnceWhereTheKindLetsItsFunctionsBeMoved) {
  const auto tallies = [] { return Tallies(Tally(0), Tally(1), Tally(2), Tally(3), Tally(4)); };
  struct Case {
    const char* what;
    std::function<void()> run;
    std::array<int, 5> copies;
  };
  const Case cases[] = {
      {"distribute, every element read",
       [&] { readAll(dist::distribute(kind<Box>, BoxApp(), Box<Tallies>(tallies()))); },
       {1, 1, 1, 1, 1}},
      // Each function is made on access and applied as an rvalue, which moves what it holds on.
      {"antidistribute over a kind that applies its functions as it makes them",
       [] {
         const auto inputs = [] {
           return std::apply(
               [](auto... i) { return std::tuple{generated<Tally>(1, [i](std::size_t) { return i; })...}; },
               std::tuple<std::size_t, std::size_t, std::size_t, std::size_t, std::size_t>(0, 1, 2, 3, 4));
         }();
         (void)dist::antidistribute(kind<Seq>, SeqApp(), inputs).at(0);
       },
       {1, 1, 1, 1, 1}},
      // A function held in a container and applied through a const reference may be applied again,
      // so each step copies the elements taken so far.
      {"antidistribute over a kind that applies the functions it holds",
       [&] {
         (void)dist::antidistribute(
             kind<Box>, BoxApp(),
             std::apply([](auto&&... t) { return std::tuple{Box<Tally>(std::move(t))...}; }, tallies()));
       },
       {5, 4, 3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    copiesAt = {};
    c.run();
    EXPECT_EQ(copiesAt, c.copies);
  }
}

TYPED_TEST(EveryTupleSize, EachCallAllocatesOneBlockAndReadingAllocatesNothing) {
  constexpr std::size_t n = TypeParam::value;
  using Small = std::tuple<int, double, char, long, unsigned>;  // none of them allocates
  using P = decltype(firstOf<n>(std::declval<Small>()));
  const P x = firstOf<n>(Small(1, 2.5, 'c', 4L, 5U));

  const std::size_t beforeDistribute = allocations.load();
  const auto d = dist::distribute(kind<Box>, BoxApp(), Box<P>(x));
  EXPECT_EQ(allocations.load() - beforeDistribute, 1U);
  readAll(d);
  EXPECT_EQ(allocations.load() - beforeDistribute, 1U);

  const std::size_t beforeAntidistribute = allocations.load();
  EXPECT_EQ(dist::antidistribute(kind<Box>, BoxApp(), d).value, x);
  EXPECT_EQ(allocations.load() - beforeAntidistribute, 1U);
}

// --- Standard containers ---------------------------------------------------------------------------

struct OptionalMap {
  int* maps;

  template <class Fn, class A>
  std::optional<std::invoke_result_t<const Fn&, const A&>> map(Fn fn, const std::optional<A>& xs) const {
    ++*maps;
    if (!xs) return std::nullopt;
    return fn(*xs);
  }
};

// Leaves the functions unread when there is no argument to apply them to.
struct OptionalApp : OptionalMap {
  using Mappable = OptionalMap;

  template <class Fn, class A>
  std::optional<std::invoke_result_t<const Fn&, const A&>> apply(const Deferred<std::optional<Fn>>& fs,
                                                                 const std::optional<A>& xs) const {
    if (!xs || !fs.get()) return std::nullopt;
    return (**fs)(*xs);
  }
};

TEST(Optional, DistributeOfAnEmptyInputReturnsAtOnceAndEachReadGivesAnEmptyElement) {
  int maps = 0;
  const auto d = dist::distribute(kind<std::optional>, OptionalApp{{&maps}}, std::optional<Five>());
  EXPECT_EQ(maps, 0);
  forEachIndex<5>([&]<std::size_t I>() { EXPECT_FALSE(std::get<I>(d).get()) << "element " << I; });
  EXPECT_EQ(maps, 5);
}

TEST(Optional, AntidistributeIsEmptyWhenAnyInputIsEmpty) {
  struct Case {
    int emptyAt;  // -1: none
    int maps;     // an apply with no argument leaves the steps below it unread
  };
  for (const Case c : {Case{-1, 1}, Case{0, 1}, Case{1, 0}, Case{2, 0}}) {
    SCOPED_TRACE("empty at " + std::to_string(c.emptyAt));
    const auto input = [&](int i, auto v) { return i == c.emptyAt ? std::optional<decltype(v)>() : std::optional(v); };
    int maps = 0;
    const auto r = dist::antidistribute(kind<std::optional>, OptionalApp{{&maps}},
                                        std::tuple{input(0, 1), input(1, std::string("one")), input(2, '1')});
    EXPECT_EQ(r, c.emptyAt < 0 ? std::optional(std::tuple(1, std::string("one"), '1')) : std::nullopt);
    EXPECT_EQ(maps, c.maps);
  }
}

TEST(Optional, DistributeAndAntidistributeAreFunctionObjectsForAlgorithms) {
  using P = std::pair<int, std::string>;
  const std::vector<std::optional<P>> inputs{P{1, "one"}, std::nullopt, P{3, "three"}};
  int maps = 0;
  const OptionalApp app{{&maps}};
  std::vector<std::pair<Deferred<std::optional<int>>, Deferred<std::optional<std::string>>>> parts;
  std::ranges::transform(inputs, std::back_inserter(parts),
                         std::bind_front(dist::distribute, kind<std::optional>, app));
  EXPECT_EQ(maps, 0);
  std::vector<std::optional<P>> back;
  std::ranges::transform(parts, std::back_inserter(back),
                         std::bind_front(dist::antidistribute, kind<std::optional>, app));
  EXPECT_EQ(back, inputs);
}

// Every function applied to every argument, functions outermost: an Applicable made of two lambdas.
constexpr auto vectorApp = dist::applicable(
    []<class Fn, class A>(Fn fn, const std::vector<A>& xs) {
      std::vector<std::invoke_result_t<const Fn&, const A&>> out;
      out.reserve(xs.size());
      for (const A& x : xs) out.push_back(fn(x));
      return out;
    },
    []<class Fn, class A>(const Deferred<std::vector<Fn>>& fs, const std::vector<A>& xs) {
      std::vector<std::invoke_result_t<const Fn&, const A&>> out;
      for (const Fn& f : fs.get())
        for (const A& x : xs) out.push_back(f(x));
      return out;
    });
static_assert(dist::Applicable<decltype(vectorApp), std::vector>);
static_assert(!dist::Applicable<decltype(vectorApp), std::optional>);

TEST(Vector, DistributeSplitsAListOfTuplesIntoOneListPerPosition) {
  using Row = std::tuple<int, std::string, char>;
  const auto d = dist::distribute(kind<std::vector>, vectorApp, std::vector<Row>{{1, "a", 'x'}, {2, "b", 'y'}});
  EXPECT_EQ(std::get<0>(d).get(), (std::vector<int>{1, 2}));
  EXPECT_EQ(std::get<1>(d).get(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(std::get<2>(d).get(), (std::vector<char>{'x', 'y'}));

  const auto none = dist::distribute(kind<std::vector>, vectorApp, std::vector<Row>());
  EXPECT_TRUE(std::get<0>(none)->empty());
  EXPECT_TRUE(std::get<1>(none)->empty());
  EXPECT_TRUE(std::get<2>(none)->empty());
}

TEST(Vector, AntidistributeWithACartesianApplyGivesEveryCombinationInOrder) {
  using Row = std::tuple<int, std::string, char>;
  const auto r =
      dist::antidistribute(kind<std::vector>, vectorApp,
                           std::tuple{std::vector{1, 2}, std::vector<std::string>{"a"}, std::vector{'x', 'y'}});
  EXPECT_EQ(r, (std::vector<Row>{{1, "a", 'x'}, {1, "a", 'y'}, {2, "a", 'x'}, {2, "a", 'y'}}));

  const auto none = dist::antidistribute(kind<std::vector>, vectorApp,
                                         std::tuple{std::vector{1, 2}, std::vector<std::string>{}, std::vector{'x'}});
  EXPECT_TRUE(none.empty());
}

}  // namespace
