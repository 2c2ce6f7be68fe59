// SPDX-License-Identifier: MIT
#pragma once
// VcdWriter: a value change dump (IEEE 1364 VCD, as waveform viewers read it) of named vectors,
// streamed to any std::ostream.
//
//   sized::VcdWriter vcd(file, "1ns");
//   vcd.scope("top");
//   const auto bus = vcd.declare<49>("bus");   // a VcdVar<49>: changes must be 49 bits wide
//   vcd.upscope();
//   vcd.at(0);                                 // the first time step ends the declarations
//   vcd.change(bus, word);
//   vcd.at(10);
//   vcd.change(bus, other);
//
// A time step is written when the next one starts, or at finish(): its time, then each variable
// whose value differs from the one last written, so a value set again unchanged costs a
// comparison and no output. The first step lists every variable, as `$dumpvars`; one never set is
// x. finish() writes the time of the last step even when nothing changed in it, so that a viewer
// gives that step its width. Unknown bits are x, and an undefined vector is all x. Text is gathered
// in a buffer and handed to the stream in large pieces; a stream that fails throws
// std::runtime_error at the first piece it refuses. The destructor finishes the dump if finish() was
// not called (and swallows what finish() would throw: call it to see).
//
// Names of scopes and variables are identifiers (a letter or _ first, then letters, digits, _ or
// $) or indices (digits alone, as an array's elements are named inside its scope), each used once
// in its scope.

#include <sized/BitVector.hpp>
#include <sized/Undefined.hpp>
#include <sized/detail/Messages.hpp>
#include <sized/detail/Strings.hpp>
#include <sized/detail/Words.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sized {

// A declared variable of n bits: the handle that VcdWriter::change takes, valid with the writer
// that declared it only.
template <std::size_t n>
class VcdVar {
 public:
  static constexpr std::size_t width = n;

 private:
  friend class VcdWriter;
  constexpr VcdVar(std::uint64_t writer, std::size_t index) noexcept : writer_(writer), index_(index) {}
  std::uint64_t writer_;  // the serial number of the writer that declared it
  std::size_t index_;
};

class VcdWriter {
 public:
  // Writes the header to `os`. `timescale` is 1, 10 or 100 followed by s, ms, us, ns, ps or fs.
  // Throws std::invalid_argument for any other timescale.
  explicit VcdWriter(std::ostream& os, std::string_view timescale = "1ns") : os_(os), serial_(nextSerial()) {
    checkTimescale(timescale);
    text_ += "$version Tolvane VcdWriter $end\n$timescale ";
    text_ += timescale;
    text_ += " $end\n";
  }

  // The writer refers to its stream, and the handles to its variables: it stays where it is made.
  VcdWriter(const VcdWriter&) = delete;
  VcdWriter& operator=(const VcdWriter&) = delete;
  VcdWriter(VcdWriter&&) = delete;
  VcdWriter& operator=(VcdWriter&&) = delete;

  ~VcdWriter() {
    if (finished_) return;
    try {
      finish();
    } catch (...) {  // a destructor must not throw; call finish() to see the error
    }
  }

  // Opens a scope (a module, to the viewer) inside the current one. Throws std::logic_error once
  // the declarations have ended, std::invalid_argument for a name that is no identifier or is
  // already used in the current scope.
  void scope(std::string_view name) {
    checkDeclaring("scope");
    takeName("scope", name);
    names_.emplace_back();
    scopes_.emplace_back(name);
    text_ += "$scope module ";
    text_ += name;
    text_ += " $end\n";
  }

  // Closes the innermost scope. Throws std::logic_error when none is open.
  void upscope() {
    checkDeclaring("upscope");
    if (names_.size() == 1) throw std::logic_error("VcdWriter::upscope: no scope is open");
    text_ += "$upscope $end\n";
    names_.pop_back();
    scopes_.pop_back();
  }

  // The names of the open scopes, the outermost first, joined by dots ("top.core"); empty when
  // none is open. A viewer names a variable declared now this path, a dot and its own name.
  [[nodiscard]] std::string scopePath() const {
    std::string path;
    for (const std::string& s : scopes_) {
      if (!path.empty()) path += '.';
      path += s;
    }
    return path;
  }

  // Declares an n-bit variable in the current scope and returns its handle. Throws as scope does.
  template <std::size_t n>
  [[nodiscard]] VcdVar<n> declare(std::string_view name) {
    static_assert(n >= 1, "VcdWriter::declare: a variable has at least one bit");
    checkDeclaring("declare");
    takeName("declare", name);
    const std::size_t index = vars_.size();
    const std::size_t words = (n + 63) / 64;
    vars_.push_back({n, words, store_.size(), identifier(index)});
    // Current and written values and marks, all unknown: the variable starts as x.
    store_.resize(store_.size() + 4 * words, 0);
    for (std::size_t w = 0; w < words; ++w) {
      const std::uint64_t marks = detail::lowMaskOf(n - 64 * w);
      store_[vars_.back().offset + words + w] = marks;
      store_[vars_.back().offset + 3 * words + w] = marks;
    }
    text_ += "$var wire ";
    text_ += std::to_string(n);
    text_ += ' ';
    text_ += vars_.back().id;
    text_ += ' ';
    text_ += name;
    if (n > 1) {
      text_ += " [";
      text_ += std::to_string(n - 1);
      text_ += ":0]";
    }
    text_ += " $end\n";
    return VcdVar<n>(serial_, index);
  }

  // Starts the time step `time`, writing the one before it. The first call ends the declarations.
  // Throws std::logic_error when a scope is still open then, std::invalid_argument when `time` is
  // before the current step.
  void at(std::uint64_t time) {
    checkOpen("at");
    if (declaring_) {
      checkScopesClosed("at");
      text_ += "$enddefinitions $end\n";
      declaring_ = false;
      names_.front().clear();  // no more names to check
    } else if (time < time_) {
      throw std::invalid_argument(detail::joined(
          {"VcdWriter::at: time ", std::to_string(time), " is before the current time ", std::to_string(time_)}));
    } else if (time == time_) {
      return;
    } else {
      writeStep();
    }
    time_ = time;
  }

  // Sets `var` to `v` in the current step; an undefined vector is all x. Throws std::logic_error
  // before the first time step, std::invalid_argument, writing nothing, when another writer
  // declared `var`.
  template <std::size_t n>
  void change(VcdVar<n> var, const BitVector<n>& v) {
    if (declaring_ || finished_)
      throw std::logic_error("VcdWriter::change: no time step is open (call at() first, and not after finish())");
    if (var.writer_ != serial_ || var.index_ >= vars_.size())
      throw std::invalid_argument("VcdWriter::change: the variable is not this writer's; another writer declared it");
    const BitVector<n>& bits = isUndefined(v) ? undefinedBits<n> : v;
    const Var& d = vars_[var.index_];
    const std::span<std::uint64_t> value = current(d).first(d.words), unknown = current(d).subspan(d.words);
    if (std::ranges::equal(bits.valueWords(), value) && std::ranges::equal(bits.unknownWords(), unknown)) return;
    std::ranges::copy(bits.valueWords(), value.begin());
    std::ranges::copy(bits.unknownWords(), unknown.begin());
    if (!vars_[var.index_].dirty) {
      vars_[var.index_].dirty = true;
      dirty_.push_back(var.index_);
    }
  }

  // Hands the steps written so far to the stream and flushes it; the current step stays open.
  // Throws std::runtime_error when the stream has failed.
  void flush() {
    handOver();
    os_.flush();
    checkStream();
  }

  // Writes the current step, with its time even when nothing changed in it, and flushes; nothing
  // can be added after it. Throws std::logic_error, writing nothing, when a scope is still open
  // during the declarations; else as flush does.
  void finish() {
    checkOpen("finish");
    if (declaring_) {
      checkScopesClosed("finish");
      text_ += "$enddefinitions $end\n";
    } else {
      writeStep();
      if (!stamped_ || stampedTime_ != time_) stamp();
    }
    finished_ = true;
    flush();
  }

 private:
  struct Var {
    std::size_t width;
    std::size_t words;
    std::size_t offset;  // in store_: current values, current marks, written values, written marks
    std::string id;
    bool dirty = false;
  };

  static void checkTimescale(std::string_view t) {
    for (const std::string_view number : {"1", "10", "100"})
      for (const std::string_view unit : {"s", "ms", "us", "ns", "ps", "fs"})
        if (t.size() == number.size() + unit.size() && t.starts_with(number) && t.ends_with(unit)) return;
    throw std::invalid_argument(detail::joined({"VcdWriter: the timescale ", detail::quotedStart(t),
                                                " is not 1, 10 or 100 followed by s, ms, us, ns, ps or fs"}));
  }

  void checkOpen(const char* operation) const {
    if (finished_) throw std::logic_error(detail::joined({"VcdWriter::", operation, ": the dump is finished"}));
  }

  void checkScopesClosed(const char* operation) const {
    if (names_.size() != 1)
      throw std::logic_error(detail::joined({"VcdWriter::", operation, ": ", std::to_string(names_.size() - 1),
                                             " scope(s) still open at the end of the declarations"}));
  }

  void checkStream() const {
    if (!os_) throw std::runtime_error("VcdWriter: the stream failed");
  }

  // Hands the gathered text to the stream.
  void handOver() {
    os_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

  void checkDeclaring(const char* operation) const {
    checkOpen(operation);
    if (!declaring_)
      throw std::logic_error(
          detail::joined({"VcdWriter::", operation, ": the declarations ended at the first time step"}));
  }

  static constexpr bool isLetter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  }
  static constexpr bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

  // Checks that `name` is an identifier or an index not yet used in the current scope, and records
  // it there.
  void takeName(const char* operation, std::string_view name) {
    const bool identifier =
        !name.empty() && isLetter(name.front()) &&
        std::all_of(name.begin(), name.end(), [](char c) { return isLetter(c) || isDigit(c) || c == '$'; });
    const bool index = !name.empty() && std::all_of(name.begin(), name.end(), isDigit);
    if (!identifier && !index)
      throw std::invalid_argument(detail::joined(
          {"VcdWriter::", operation, ": the name ", detail::quotedStart(name),
           " is neither an identifier (a letter or _ first, then letters, digits, _ or $) nor an index (digits)"}));
    if (!names_.back().emplace(name).second)
      throw std::invalid_argument(detail::joined(
          {"VcdWriter::", operation, ": the name ", detail::quotedStart(name), " is already used in this scope"}));
  }

  // Returns a number that no other writer of the process has. A builtin rather than std::atomic,
  // since <atomic> declares POSIX read and write in every includer's global scope.
  static std::uint64_t nextSerial() noexcept {
    static std::uint64_t last = 0;
    return __atomic_add_fetch(&last, 1, __ATOMIC_RELAXED);
  }

  // The identifier code of the variable `index`: base 94 in the printable characters ! to ~.
  static std::string identifier(std::size_t index) {
    std::string id;
    do {
      id += static_cast<char>('!' + index % 94);
      index /= 94;
    } while (index != 0);
    return id;
  }

  // The low 8 bits of `b` as 8 bytes of 0 or 1, in memory most significant bit first.
  static std::uint64_t spread(std::uint64_t b) noexcept {
    static constexpr auto table = [] {
      std::array<std::array<char, 8>, 256> t{};
      std::size_t v = 0;
      for (auto& chars : t) {
        std::size_t j = 0;
        for (char& c : chars) c = static_cast<char>((v >> (7 - j++)) & 1);
        ++v;
      }
      return t;
    }();
    std::uint64_t w = 0;
    std::memcpy(&w, table.at(b & 0xFF).data(), 8);
    return w;
  }

  // The variable's current values and marks, and those last written.
  std::span<std::uint64_t> current(const Var& d) noexcept { return std::span(store_).subspan(d.offset, 2 * d.words); }
  std::span<std::uint64_t> written(const Var& d) noexcept {
    return std::span(store_).subspan(d.offset + 2 * d.words, 2 * d.words);
  }

  // Appends the variable's current value, and makes it the value written.
  void writeValue(const Var& d) {
    const std::span<const std::uint64_t> value = current(d).first(d.words), unknown = current(d).subspan(d.words);
    // One resize for the line, then the characters in place: appending them one by one costs a
    // capacity check each.
    const bool vector = d.width > 1;
    const std::size_t start = text_.size();
    text_.resize(start + (vector ? 2 : 0) + d.width + d.id.size() + 1);
    const std::span<char> line = std::span(text_).subspan(start);
    std::size_t at = 0;
    if (vector) line[at++] = 'b';
    // The bits above a multiple of 8 one by one, then eight at a time: each char is '0' plus the
    // value bit plus ('x' - '0') times the unknown mark (the value bit under a mark is 0), added
    // bytewise with no carry.
    std::size_t k = d.width;
    for (; k % 8 != 0; --k) {
      const std::size_t i = k - 1;
      const std::uint64_t u = unknown[i / 64] >> (i % 64), v = value[i / 64] >> (i % 64);
      line[at++] = (u & 1) != 0 ? 'x' : static_cast<char>('0' + (v & 1));
    }
    for (; k != 0; k -= 8) {
      const std::size_t i = k - 8;
      const std::uint64_t digits = spread(value[i / 64] >> (i % 64)), marks = spread(unknown[i / 64] >> (i % 64));
      const std::uint64_t chars = 0x3030'3030'3030'3030ull + digits + marks * ('x' - '0');
      std::memcpy(line.subspan(at, 8).data(), &chars, 8);
      at += 8;
    }
    if (vector) line[at++] = ' ';
    std::ranges::copy(d.id, line.subspan(at).begin());
    line.back() = '\n';
    std::ranges::copy(current(d), written(d).begin());
  }

  void stamp() {
    text_ += '#';
    text_ += std::to_string(time_);
    text_ += '\n';
    stamped_ = true;
    stampedTime_ = time_;
  }

  void writeStep() {
    if (first_) {
      stamp();
      text_ += "$dumpvars\n";
      for (Var& d : vars_) writeValue(d);
      text_ += "$end\n";
      first_ = false;
    } else {
      bool stamped = false;
      for (const std::size_t i : dirty_) {
        const Var& d = vars_[i];
        if (std::ranges::equal(current(d), written(d))) continue;
        if (!stamped) {
          stamp();
          stamped = true;
        }
        writeValue(d);
      }
    }
    for (const std::size_t i : dirty_) vars_[i].dirty = false;
    dirty_.clear();
    if (text_.size() >= flushAt) {
      handOver();
      checkStream();
    }
  }

  static constexpr std::size_t flushAt = 1 << 16;

  std::ostream& os_;
  const std::uint64_t serial_;  // tells this writer's variables from another's
  std::string text_;
  std::vector<Var> vars_;
  std::vector<std::uint64_t> store_;
  std::vector<std::size_t> dirty_;
  std::uint64_t time_ = 0;
  std::uint64_t stampedTime_ = 0;  // the time last written, when stamped_
  // The names used in each open scope, the outermost first; emptied when the declarations end.
  std::vector<std::set<std::string, std::less<>>> names_ = std::vector<std::set<std::string, std::less<>>>(1);
  std::vector<std::string> scopes_;  // the names of the open scopes, the outermost first
  bool declaring_ = true;
  bool first_ = true;
  bool finished_ = false;
  bool stamped_ = false;
};

}  // namespace sized
