// SPDX-License-Identifier: MIT
// The DPI-C functions of the package tolvane_dpi: each reads its inputs into the library's values,
// one argument per port of the record (Tolvane/QuadrelPorts.hpp), packs, unpacks or replaces a
// field with the record's own interfaces, and writes its outputs through Tolvane/Dpi.hpp, which
// counts their x bits and resolves them under the policy. The helpers are forced inline, so that
// each function compiles to the shifts and masks of its words. Each function goes through call(),
// which refuses a null pointer argument or a vector whose declared width (the int after it) is not
// its port's, and keeps any exception from reaching the simulator, each with a message on stderr
// and every output written all x, nothing past its caller's width.
#include <tolvane_dpi.h>
#include <Tolvane/Dpi.hpp>
#include <Tolvane/Quadrel.hpp>
#include <Tolvane/QuadrelPorts.hpp>
#include <sized/sized.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <tuple>
#include <type_traits>

namespace Tolvane::dpi {
namespace {

// One policy and one count for every function, whichever thread calls it. `resolving` says,
// without the lock, whether there is a resolution to take it for. A random resolution is kept as
// the first word of its stream, from which each output's own stream starts (see settle).
struct Policy {
  std::mutex lock;
  std::optional<sized::Resolution> resolution;
  std::optional<std::uint64_t> randomStart;
  std::atomic<bool> resolving{false};
  std::atomic<std::uint64_t> xBits{0};
};

Policy& policy() {
  static Policy p;
  return p;
}

// The first word of a random resolution's stream, none for zeros and ones: they fill the same word
// every time, and a random stream never does twice in a row (its state moves on at each fill, and
// splitmix64 maps distinct states to distinct words).
std::optional<std::uint64_t> randomStart(sized::Resolution r) {
  const std::uint64_t first = r.fill();
  return first != r.fill() ? std::optional(first) : std::nullopt;
}

}  // namespace

void setResolution(std::optional<sized::Resolution> r) {
  const std::optional<std::uint64_t> start = r ? randomStart(*r) : std::nullopt;
  const std::scoped_lock hold(policy().lock);
  policy().resolution = r;
  policy().randomStart = start;
  policy().resolving.store(r.has_value(), std::memory_order_release);
}

std::optional<sized::Resolution> resolution() {
  const std::scoped_lock hold(policy().lock);
  return policy().resolution;
}

std::uint64_t xBits() noexcept { return policy().xBits.load(std::memory_order_relaxed); }

void resetXBits() noexcept { policy().xBits.store(0, std::memory_order_relaxed); }

// A random resolution gives each output a stream of its own, started from the policy's and the
// output's key, so that the bits depend on the call alone and not on the calls before it.
bool detail::countXBits(std::size_t count) noexcept {
  Policy& p = policy();
  p.xBits.fetch_add(count, std::memory_order_relaxed);
  return p.resolving.load(std::memory_order_acquire);
}

bool detail::settle(std::size_t count, std::uint64_t (*key)(const void*), void (*apply)(sized::Resolution&, void*),
                    void* context) noexcept {
  return countXBits(count) && resolveCounted(key, apply, context);
}

bool detail::resolveCounted(std::uint64_t (*key)(const void*), void (*apply)(sized::Resolution&, void*),
                            void* context) noexcept {
  Policy& p = policy();
  try {
    std::optional<sized::Resolution> r;
    {
      const std::scoped_lock hold(p.lock);
      if (p.randomStart)
        r = sized::Resolution::random(mixed(*p.randomStart, key(context)));
      else
        r = p.resolution;
    }
    if (!r) return false;
    apply(*r, context);
    return true;
  } catch (...) {  // a lock that could not be taken: the bits are left x
    say({"tolvane_dpi: the policy for x bits could not be read; the x bits of an output are left x"});
    return false;
  }
}

void detail::say(std::initializer_list<std::string_view> pieces) noexcept {
  // One write for the whole line where it fits, so that lines of several threads do not mix.
  std::array<char, 512> line{};
  std::size_t used = 0;
  for (const std::string_view piece : pieces) {
    const std::size_t n = std::min(piece.size(), line.size() - 1 - used);
    std::copy_n(piece.data(), n, line.data() + used);
    used += n;
  }
  line.at(used++) = '\n';
  std::fwrite(line.data(), 1, used, stderr);
  std::fflush(stderr);
}

detail::Decimal::Decimal(long long v) noexcept {
  const auto [end, error] = std::to_chars(std::begin(text), std::end(text), v);
  digits = error == std::errc{} ? std::string_view(text, static_cast<std::size_t>(end - text)) : "?";
}

void detail::undefine(svLogicVecVal* chunks, std::size_t width, std::size_t place) noexcept {
  struct Output {
    svLogicVecVal* chunks;
    std::size_t width;
    std::size_t place;
    // The bits of chunk k that the output holds.
    [[nodiscard]] std::uint32_t mask(std::size_t k) const {
      const std::size_t bits = std::min<std::size_t>(32, width - 32 * k);
      return bits == 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << bits) - 1;
    }
    [[nodiscard]] std::size_t count() const { return (width + 31) / 32; }
  } o{chunks, width, place};
  const bool resolved = settle(
      width,
      [](const void* context) {
        const auto& out = *static_cast<const Output*>(context);
        return mixed(mixed(out.width, out.place), ~std::uint64_t{0});
      },
      [](sized::Resolution& r, void* context) {
        const auto& out = *static_cast<Output*>(context);
        std::uint64_t fill = 0;
        for (std::size_t k = 0; k < out.count(); ++k) {
          if (k % 2 == 0) fill = r.fill();
          // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): k < count()
          out.chunks[k] = {static_cast<std::uint32_t>(fill >> (32 * (k % 2))) & out.mask(k), 0};
        }
      },
      &o);
  if (!resolved)
    for (std::size_t k = 0; k < o.count(); ++k)
      chunks[k] = {o.mask(k), o.mask(k)};  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic): k < count()
}

void detail::undefine(svLogic* bit, std::size_t place) noexcept {
  svLogicVecVal chunk{};
  undefine(&chunk, 1, place);
  *bit = static_cast<svLogic>(chunk.bval != 0 ? sv_x : (chunk.aval & 1U) != 0 ? sv_1 : sv_0);
}

}  // namespace Tolvane::dpi

namespace {

using namespace sized;
using namespace Tolvane;
using dpi::in;
using dpi::out;

// A port of one bit is a scalar `logic`, any other a vector (see sized::Ports and RecordPorts).
template <std::size_t w>
TOLVANE_INLINE BitVector<w> portIn(svLogic bit) {
  static_assert(w == 1, "a scalar logic argument carries a port of one bit");
  return in(bit);
}
template <std::size_t w>
TOLVANE_INLINE BitVector<w> portIn(const svLogicVecVal* chunks) {
  return in<w>(chunks);
}

// A function's input arguments, port k the k-th.
template <class... A>
struct Inputs {
  std::tuple<A...> arguments;
  template <std::size_t k, std::size_t w>
  TOLVANE_INLINE BitVector<w> get() const {
    return portIn<w>(std::get<k>(arguments));
  }
};

// A function's output arguments, port k the k-th: each written through the policy for x bits.
template <class... A>
struct Outputs {
  std::tuple<A...> arguments;
  template <std::size_t k, std::size_t w>
  TOLVANE_INLINE bool put(const BitVector<w>& bits) {
    return out(std::get<k>(arguments), bits, k);
  }
};

// The C parameters of a function: svLogic for a scalar input, svLogic* for a scalar output, and
// for a vector its chunks, const for an input, and after them an int, the width its caller
// declares. Each SystemVerilog argument is a scalar's parameter, or a vector's two.
template <class... A>
struct Parameters {
  static constexpr std::size_t count = sizeof...(A);
  static constexpr std::array<bool, count> isWidth{std::is_same_v<A, int>...};
  // The SystemVerilog argument of each parameter: a width's is the vector it follows.
  static constexpr std::array<std::size_t, count> argument = [] {
    std::array<std::size_t, count> a{};
    std::size_t k = 0;
    for (std::size_t j = 0; j < count; ++j) a.at(j) = isWidth.at(j) || j == 0 ? k : ++k;
    return a;
  }();
  static constexpr std::size_t arguments = count == 0 ? 0 : argument.back() + 1;
};

template <class A>
TOLVANE_INLINE constexpr unsigned nullBit(const A& a) {
  if constexpr (std::is_pointer_v<A>)
    return a == nullptr ? 1U : 0U;
  else
    return 0;
}

// A parameter as the test of a call leaves it: a width as the bits in which it differs from `w`,
// the width it takes (none when it is that), anything else as it came. The refusal gets the width
// back with the same xor, so that the test needs no copy of it.
template <std::size_t w, class A>
TOLVANE_INLINE constexpr A differing(A a) {
  if constexpr (std::is_same_v<A, int>)
    return static_cast<int>(static_cast<unsigned>(a) ^ static_cast<unsigned>(w));
  else
    return a;
}

template <class A>
TOLVANE_INLINE constexpr unsigned differenceBits(const A& a) {
  if constexpr (std::is_same_v<A, int>)
    return static_cast<unsigned>(a);
  else
    return 0;
}

// Turns each width among the parameters into the bits in which it differs from the one its
// vector takes, the k-th SystemVerilog argument widths[k] bits (see differing); returns true
// when every pointer among them is there and no width differs. The widths are or-ed into one
// test, the pointers tested one after another: clang makes those a test and a jump each, fewer
// instructions than an or of them, and g++ makes the same code of either.
template <auto widths, class... A, std::size_t... j>
TOLVANE_INLINE constexpr bool admitted(std::index_sequence<j...>, A&... parameters) {
  using P = Parameters<A...>;
  static_assert(P::arguments == widths.size(), "a width for every argument");
  ((parameters = differing<widths[P::argument[j]]>(parameters)), ...);
  return !(... || (nullBit(parameters) != 0)) && (0U | ... | differenceBits(parameters)) == 0;
}

// A SystemVerilog argument as a refused or failed call sees it, gathered from its parameters.
struct Argument {
  bool isNull = false;
  bool isVector = false;
  int declared = 0;
  svLogicVecVal* vectorOut = nullptr;
  svLogic* scalarOut = nullptr;
  bool isOutput = false;
};

// The arguments of `parameters` as admitted() leaves them, each width as declared again.
template <std::size_t n, class... A>
std::array<Argument, n> gathered(const std::array<std::size_t, n>& widths, A... parameters) noexcept {
  std::array<Argument, n> all{};
  std::size_t k = 0;
  bool first = true;
  const auto one = [&](auto p) {
    using T = decltype(p);
    if constexpr (std::is_same_v<T, int>) {
      all.at(k).isVector = true;
      all.at(k).declared = p;
    } else {
      if (!first) ++k;
      first = false;
      Argument& a = all.at(k);
      if constexpr (std::is_pointer_v<T>) a.isNull = p == nullptr;
      if constexpr (std::is_same_v<T, svLogicVecVal*>) a.vectorOut = p;
      if constexpr (std::is_same_v<T, svLogic*>) a.scalarOut = p;
      a.isOutput = std::is_same_v<T, svLogicVecVal*> || std::is_same_v<T, svLogic*>;
    }
  };
  (one(parameters), ...);
  for (std::size_t j = 0; j < n; ++j)
    if (all.at(j).isVector)
      all.at(j).declared = static_cast<int>(static_cast<unsigned>(all.at(j).declared) ^ widths.at(j));
  return all;
}

// Writes each output that is there all x, as many of its first bits as both its declared width
// and the `widths` one it takes hold: the result of a refused or failed call.
template <std::size_t n>
void undefineOutputs(const std::array<Argument, n>& arguments, const std::array<std::size_t, n>& widths) noexcept {
  std::size_t place = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const Argument& a = arguments.at(k);
    if (!a.isOutput) continue;
    if (a.scalarOut != nullptr) dpi::detail::undefine(a.scalarOut, place);
    const std::size_t declared = a.declared > 0 ? static_cast<std::size_t>(a.declared) : 0;
    if (const std::size_t bits = std::min(declared, widths.at(k)); a.vectorOut != nullptr && bits > 0)
      dpi::detail::undefine(a.vectorOut, bits, place);
    ++place;
  }
}

}  // namespace

namespace Tolvane::dpi::detail {

// The name of a DPI function, as a template argument: its refusal then takes the function's own
// parameters alone, in the registers and stack slots they came in.
// Both are outside the anonymous namespace, and the refusal hidden: the compilers give an internal
// function another list of parameters (those it reads), which the call must then move its own to.
template <std::size_t n>
struct Name {
  std::array<char, n> text{};
  // Implicit, so that the name is written as its literal.
  constexpr Name(const char (&s)[n]) { std::copy_n(std::begin(s), n, text.begin()); }
  [[nodiscard]] constexpr std::string_view view() const { return {text.data(), n - 1}; }
};

// Refuses a call of `function` with a null pointer or a vector of another width than `widths`
// gives among its parameters, as admitted() leaves them, each said on stderr by its place;
// returns 0.
template <auto widths, Name function, class... A>
[[gnu::cold]] [[gnu::noinline]] [[gnu::visibility("hidden")]] int refuse(A... parameters) noexcept {
  constexpr std::size_t n = widths.size();
  const std::array<Argument, n> arguments = ::gathered(widths, parameters...);
  const dpi::detail::Decimal count(static_cast<long long>(n));
  for (std::size_t k = 0; k < n; ++k) {
    const Argument& a = arguments.at(k);
    const dpi::detail::Decimal place(static_cast<long long>(k + 1));
    if (a.isNull) {
      dpi::detail::say({function.view(), ": argument ", place.digits, " of ", count.digits,
                        " is a null pointer; nothing is read, every other output is x"});
    } else if (a.isVector && static_cast<long long>(a.declared) != static_cast<long long>(widths.at(k))) {
      const dpi::detail::Decimal given(a.declared), wanted(static_cast<long long>(widths.at(k)));
      dpi::detail::say({function.view(), ": argument ", place.digits, " of ", count.digits, " is declared ",
                        given.digits, " bits wide, the function takes ", wanted.digits,
                        "; nothing is read, every output is x"});
    }
  }
  ::undefineOutputs(arguments, widths);
  return 0;
}

}  // namespace Tolvane::dpi::detail

namespace {

using dpi::detail::Name;
using dpi::detail::refuse;

// Runs `body`, the work of the DPI function `function` on its own `parameters` (copies, which the
// test changes), whose k-th SystemVerilog argument takes widths[k] bits: refuses a null pointer
// or a vector of another width among them, and keeps an exception from leaving, each with a
// message and the outputs all x. Returns body's result (0 for void), or 0 for a refused or failed
// call.
template <auto widths, Name function, class F, class... A>
TOLVANE_INLINE int call(F body, A... parameters) {
  if (!admitted<widths>(std::index_sequence_for<A...>{}, parameters...)) [[unlikely]]
    return refuse<widths, function>(parameters...);
  return dpi::detail::guarded(function.view(), {}, body,
                              [&] { undefineOutputs(gathered(widths, parameters...), widths); });
}

// The widths of a function's arguments, in order, from those of its parts.
template <std::size_t... n>
constexpr auto joinedWidths(const std::array<std::size_t, n>&... parts) {
  std::array<std::size_t, (0 + ... + n)> all{};
  std::size_t k = 0;
  ((std::ranges::copy(parts, all.begin() + static_cast<std::ptrdiff_t>(k)), k += n), ...);
  return all;
}

// The width of the word, an argument of most functions.
constexpr std::array<std::size_t, 1> wordOnly{layout::wordWidth};

// The value that crossing C reads from the arguments, one per port.
template <class C, class... A>
TOLVANE_INLINE typename C::Value fieldIn(A... arguments) {
  static_assert(sizeof...(A) == C::widths.size(), "one argument per port");
  return C::template read<0>(Inputs<A...>{{arguments...}});
}

// Writes `v` to the arguments, one per port; returns the mask of those written without an x bit.
template <class C, class... A>
TOLVANE_INLINE int fieldOut(const typename C::Value& v, A... arguments) {
  static_assert(sizeof...(A) == C::widths.size(), "one argument per port");
  Outputs<A...> o{{arguments...}};
  return C::template write<0>(v, o);
}

template <class T, class... A>
TOLVANE_INLINE Quadrel<T> recordIn(A... arguments) {
  static_assert(sizeof...(A) == RecordPorts<T>::List::count, "one argument per port of the record");
  return RecordPorts<T>::read(Inputs<A...>{{arguments...}});
}

template <class T, class... A>
TOLVANE_INLINE int recordOut(const Quadrel<T>& r, A... arguments) {
  static_assert(sizeof...(A) == RecordPorts<T>::List::count, "one argument per port of the record");
  Outputs<A...> o{{arguments...}};
  return RecordPorts<T>::write(r, o);
}

template <class T>
TOLVANE_INLINE QuadrelPacked<T> wordIn(const svLogicVecVal* w) {
  return QuadrelPacked<T>(in<layout::wordWidth>(w));
}

template <class T>
TOLVANE_INLINE void wordOut(svLogicVecVal* w, const QuadrelPacked<T>& p) {
  out(w, p.bits());
}

// The first three fields sit where they do whatever the fourth field's type: their functions read
// and write the word as this record's.
using Head = RecordPorts<SignedFourth>;
using HeadWord = SignedFourth;

template <class T>
using FourthPorts = typename RecordPorts<T>::Fourth;

}  // namespace

extern "C" {

svBit tolvane_dpi_set_resolution(int kind, long long seed) {
  switch (kind) {
    case 0:
      dpi::setResolution(std::nullopt);
      return 1;
    case 1:
      dpi::setResolution(Resolution::zeros());
      return 1;
    case 2:
      dpi::setResolution(Resolution::ones());
      return 1;
    case 3:
      dpi::setResolution(Resolution::random(static_cast<std::uint64_t>(seed)));
      return 1;
    default:
      std::fprintf(stderr,  // NOLINT(cppcoreguidelines-pro-type-vararg): no exception may reach the simulator
                   "tolvane_dpi_set_resolution: kind %d is none of 0 (keep x), 1 (zeros), 2 (ones), 3 (random); "
                   "the policy is unchanged\n",
                   kind);
      return 0;
  }
}

long long tolvane_dpi_x_bits() { return static_cast<long long>(dpi::xBits()); }

void tolvane_dpi_reset_x_bits() { dpi::resetXBits(); }

void tolvane_pack_either(svLogic first, const svLogicVecVal* second0, int second0Bits, const svLogicVecVal* second1,
                         int second1Bits, const svLogicVecVal* third, int thirdBits, svLogic tag,
                         const svLogicVecVal* left, int leftBits, const svLogicVecVal* right, int rightBits,
                         svLogicVecVal* word, int wordBits) {
  call<joinedWidths(RecordPorts<EitherFourth>::List::widths, wordOnly), "tolvane_pack_either">(
      [&] { wordOut(word, toPacked(recordIn<EitherFourth>(first, second0, second1, third, tag, left, right))); }, first,
      second0, second0Bits, second1, second1Bits, third, thirdBits, tag, left, leftBits, right, rightBits, word,
      wordBits);
}

void tolvane_pack_triple(svLogic first, const svLogicVecVal* second0, int second0Bits, const svLogicVecVal* second1,
                         int second1Bits, const svLogicVecVal* third, int thirdBits, const svLogicVecVal* fourth,
                         int fourthBits, svLogicVecVal* word, int wordBits) {
  call<joinedWidths(RecordPorts<TripleFourth>::List::widths, wordOnly), "tolvane_pack_triple">(
      [&] { wordOut(word, toPacked(recordIn<TripleFourth>(first, second0, second1, third, fourth))); }, first, second0,
      second0Bits, second1, second1Bits, third, thirdBits, fourth, fourthBits, word, wordBits);
}

void tolvane_pack_signed12(svLogic first, const svLogicVecVal* second0, int second0Bits, const svLogicVecVal* second1,
                           int second1Bits, const svLogicVecVal* third, int thirdBits, const svLogicVecVal* fourth,
                           int fourthBits, svLogicVecVal* word, int wordBits) {
  call<joinedWidths(RecordPorts<SignedFourth>::List::widths, wordOnly), "tolvane_pack_signed12">(
      [&] { wordOut(word, toPacked(recordIn<SignedFourth>(first, second0, second1, third, fourth))); }, first, second0,
      second0Bits, second1, second1Bits, third, thirdBits, fourth, fourthBits, word, wordBits);
}

int tolvane_unpack_either(const svLogicVecVal* word, int wordBits, svLogic* first, svLogicVecVal* second0,
                          int second0Bits, svLogicVecVal* second1, int second1Bits, svLogicVecVal* third, int thirdBits,
                          svLogic* tag, svLogicVecVal* left, int leftBits, svLogicVecVal* right, int rightBits) {
  return call<joinedWidths(wordOnly, RecordPorts<EitherFourth>::List::widths), "tolvane_unpack_either">(
      [&] {
        return recordOut(fromPacked(wordIn<EitherFourth>(word)), first, second0, second1, third, tag, left, right);
      },
      word, wordBits, first, second0, second0Bits, second1, second1Bits, third, thirdBits, tag, left, leftBits, right,
      rightBits);
}

int tolvane_unpack_triple(const svLogicVecVal* word, int wordBits, svLogic* first, svLogicVecVal* second0,
                          int second0Bits, svLogicVecVal* second1, int second1Bits, svLogicVecVal* third, int thirdBits,
                          svLogicVecVal* fourth, int fourthBits) {
  return call<joinedWidths(wordOnly, RecordPorts<TripleFourth>::List::widths), "tolvane_unpack_triple">(
      [&] { return recordOut(fromPacked(wordIn<TripleFourth>(word)), first, second0, second1, third, fourth); }, word,
      wordBits, first, second0, second0Bits, second1, second1Bits, third, thirdBits, fourth, fourthBits);
}

int tolvane_unpack_signed12(const svLogicVecVal* word, int wordBits, svLogic* first, svLogicVecVal* second0,
                            int second0Bits, svLogicVecVal* second1, int second1Bits, svLogicVecVal* third,
                            int thirdBits, svLogicVecVal* fourth, int fourthBits) {
  return call<joinedWidths(wordOnly, RecordPorts<SignedFourth>::List::widths), "tolvane_unpack_signed12">(
      [&] { return recordOut(fromPacked(wordIn<SignedFourth>(word)), first, second0, second1, third, fourth); }, word,
      wordBits, first, second0, second0Bits, second1, second1Bits, third, thirdBits, fourth, fourthBits);
}

int tolvane_get_first(const svLogicVecVal* word, int wordBits, svLogic* first) {
  return call<joinedWidths(wordOnly, Head::First::widths), "tolvane_get_first">(
      [&] { return fieldOut<Head::First>(firstField(wordIn<HeadWord>(word)), first); }, word, wordBits, first);
}

void tolvane_set_first(const svLogicVecVal* word, int wordBits, svLogic first, svLogicVecVal* result, int resultBits) {
  call<joinedWidths(wordOnly, Head::First::widths, wordOnly), "tolvane_set_first">(
      [&] { wordOut(result, setFirstField(fieldIn<Head::First>(first), wordIn<HeadWord>(word))); }, word, wordBits,
      first, result, resultBits);
}

int tolvane_get_second(const svLogicVecVal* word, int wordBits, svLogicVecVal* second0, int second0Bits,
                       svLogicVecVal* second1, int second1Bits) {
  return call<joinedWidths(wordOnly, Head::Second::widths), "tolvane_get_second">(
      [&] { return fieldOut<Head::Second>(secondField(wordIn<HeadWord>(word)), second0, second1); }, word, wordBits,
      second0, second0Bits, second1, second1Bits);
}

void tolvane_set_second(const svLogicVecVal* word, int wordBits, const svLogicVecVal* second0, int second0Bits,
                        const svLogicVecVal* second1, int second1Bits, svLogicVecVal* result, int resultBits) {
  call<joinedWidths(wordOnly, Head::Second::widths, wordOnly), "tolvane_set_second">(
      [&] { wordOut(result, setSecondField(fieldIn<Head::Second>(second0, second1), wordIn<HeadWord>(word))); }, word,
      wordBits, second0, second0Bits, second1, second1Bits, result, resultBits);
}

int tolvane_get_third(const svLogicVecVal* word, int wordBits, svLogicVecVal* third, int thirdBits) {
  return call<joinedWidths(wordOnly, Head::Third::widths), "tolvane_get_third">(
      [&] { return fieldOut<Head::Third>(thirdField(wordIn<HeadWord>(word)), third); }, word, wordBits, third,
      thirdBits);
}

void tolvane_set_third(const svLogicVecVal* word, int wordBits, const svLogicVecVal* third, int thirdBits,
                       svLogicVecVal* result, int resultBits) {
  call<joinedWidths(wordOnly, Head::Third::widths, wordOnly), "tolvane_set_third">(
      [&] { wordOut(result, setThirdField(fieldIn<Head::Third>(third), wordIn<HeadWord>(word))); }, word, wordBits,
      third, thirdBits, result, resultBits);
}

int tolvane_get_fourth_either(const svLogicVecVal* word, int wordBits, svLogic* tag, svLogicVecVal* left, int leftBits,
                              svLogicVecVal* right, int rightBits) {
  return call<joinedWidths(wordOnly, FourthPorts<EitherFourth>::widths), "tolvane_get_fourth_either">(
      [&] { return fieldOut<FourthPorts<EitherFourth>>(fourthField(wordIn<EitherFourth>(word)), tag, left, right); },
      word, wordBits, tag, left, leftBits, right, rightBits);
}

void tolvane_set_fourth_either(const svLogicVecVal* word, int wordBits, svLogic tag, const svLogicVecVal* left,
                               int leftBits, const svLogicVecVal* right, int rightBits, svLogicVecVal* result,
                               int resultBits) {
  call<joinedWidths(wordOnly, FourthPorts<EitherFourth>::widths, wordOnly), "tolvane_set_fourth_either">(
      [&] {
        wordOut(result,
                setFourthField(fieldIn<FourthPorts<EitherFourth>>(tag, left, right), wordIn<EitherFourth>(word)));
      },
      word, wordBits, tag, left, leftBits, right, rightBits, result, resultBits);
}

int tolvane_get_fourth_triple(const svLogicVecVal* word, int wordBits, svLogicVecVal* fourth, int fourthBits) {
  return call<joinedWidths(wordOnly, FourthPorts<TripleFourth>::widths), "tolvane_get_fourth_triple">(
      [&] { return fieldOut<FourthPorts<TripleFourth>>(fourthField(wordIn<TripleFourth>(word)), fourth); }, word,
      wordBits, fourth, fourthBits);
}

void tolvane_set_fourth_triple(const svLogicVecVal* word, int wordBits, const svLogicVecVal* fourth, int fourthBits,
                               svLogicVecVal* result, int resultBits) {
  call<joinedWidths(wordOnly, FourthPorts<TripleFourth>::widths, wordOnly), "tolvane_set_fourth_triple">(
      [&] { wordOut(result, setFourthField(fieldIn<FourthPorts<TripleFourth>>(fourth), wordIn<TripleFourth>(word))); },
      word, wordBits, fourth, fourthBits, result, resultBits);
}

int tolvane_get_fourth_signed12(const svLogicVecVal* word, int wordBits, svLogicVecVal* fourth, int fourthBits) {
  return call<joinedWidths(wordOnly, FourthPorts<SignedFourth>::widths), "tolvane_get_fourth_signed12">(
      [&] { return fieldOut<FourthPorts<SignedFourth>>(fourthField(wordIn<SignedFourth>(word)), fourth); }, word,
      wordBits, fourth, fourthBits);
}

void tolvane_set_fourth_signed12(const svLogicVecVal* word, int wordBits, const svLogicVecVal* fourth, int fourthBits,
                                 svLogicVecVal* result, int resultBits) {
  call<joinedWidths(wordOnly, FourthPorts<SignedFourth>::widths, wordOnly), "tolvane_set_fourth_signed12">(
      [&] { wordOut(result, setFourthField(fieldIn<FourthPorts<SignedFourth>>(fourth), wordIn<SignedFourth>(word))); },
      word, wordBits, fourth, fourthBits, result, resultBits);
}

}  // extern "C"
