// SPDX-License-Identifier: MIT
#include "Order.hpp"

#include <algorithm>
#include <variant>

namespace tolvane::import {

// Sorts typedefs by a depth-first walk, so that each type follows the ones it needs. `order`
// visits the typedefs of the selected packages; `visit` and `widthNeeded` call each other down
// through the types a typedef uses, and the typedef is appended once they have succeeded, its
// width added up on the way. A failure travels back as a text and a place, and every typedef it
// stops gets its own `leftOut` entry. The "package::name" keys link the tables. The result points
// into the `Design`, which must outlive it.
std::string keyOf(const TypeName& name) { return name.package + "::" + name.name; }

// Looks typedefs up and computes the rest: four elements of an 8-bit typedef give 32. A refusal or
// a typedef that was not written gives 0.
std::size_t widthOf(const Ordered& ordered, const TypeUse& use) {
  if (const Vector* v = std::get_if<Vector>(&use)) return v->width;
  if (const TypeName* n = std::get_if<TypeName>(&use)) {
    const auto w = ordered.widths.find(keyOf(*n));
    return w == ordered.widths.end() ? 0 : w->second;
  }
  if (const ArrayOf* a = std::get_if<ArrayOf>(&use)) return a->count * widthOf(ordered, a->element.front());
  // The first member stands for all, as `widthNeeded` turns away unions whose members differ in
  // width.
  if (const UnionOf* u = std::get_if<UnionOf>(&use)) return widthOf(ordered, u->members.front().type);
  return 0;
}

namespace {

// The records of TOLVANE_RECORD hold up to 64 members.
constexpr std::size_t maxMembers = 64;

class Orderer {
 public:
  Orderer(const Design& design, std::vector<LeftOut>& leftOut) : leftOut_(leftOut) {
    // Indexes unselected packages too, since a selected typedef may need one of theirs.
    for (const Package& p : design.packages)
      for (const Typedef& t : p.types) all_[keyOf(t.name)] = &t;
  }

  // True when `key` is written, after what it needs.
  bool visit(const std::string& key) {
    // Each key is decided once; a later visit repeats the answer without a second `leftOut` entry.
    const auto state = state_.find(key);
    if (state != state_.end()) return state->second == State::written;
    const Typedef& t = *all_.at(key);
    // Marked before its needs are walked, so that a cycle is recognised instead of recursing
    // without end.
    state_[key] = State::visiting;
    std::size_t width = 0;
    bool ok = true;
    const auto need = [&](const TypeUse& use, const Location& where, const std::string& who) {
      // The first failure decides; later members are not looked at.
      if (!ok) return;
      auto w = widthNeeded(use, where, who);
      if (const std::size_t* bits = std::get_if<std::size_t>(&w)) {
        // A struct with members of 8 and 3 bits gets 11; an alias adds its target once.
        width += *bits;
      } else {
        Why& why = std::get<Why>(w);
        leave(why.where, t.name.package, key, std::move(why.text));
        ok = false;
      }
    };
    if (const Alias* a = std::get_if<Alias>(&t.body)) {
      need(a->target, t.where, "");
    } else if (const Enumeration* e = std::get_if<Enumeration>(&t.body)) {
      width = e->width;
    } else {
      const Record& r = std::get<Record>(t.body);
      if (r.members.size() > maxMembers) {
        leave(t.where, t.name.package, key, "a struct of more than 64 members");
        ok = false;
      }
      for (const Member& m : r.members) need(m.type, m.where, "its member " + m.name);
    }
    if (!ok) return false;
    state_[key] = State::written;
    ordered_.types.push_back(&t);
    ordered_.byKey[key] = &t;
    ordered_.widths[key] = width;
    return true;
  }

  Ordered take() { return std::move(ordered_); }

 private:
  enum class State { visiting, written, leftOut };

  // Why a type cannot be written, and where.
  struct Why {
    Location where;
    std::string text;
  };
  // The width of `use` once every typedef it names is written, or why it cannot be: `who` is what
  // uses it ("its member a", or "" for the typedef itself), `where` where.
  std::variant<std::size_t, Why> widthNeeded(const TypeUse& use, const Location& where, const std::string& who) {
    const std::string subject = who.empty() ? "it" : who;
    if (const Vector* v = std::get_if<Vector>(&use)) return v->width;
    if (const Refusal* r = std::get_if<Refusal>(&use))
      return Why{where, who.empty() ? r->construct : who + " is " + r->construct};
    if (const TypeName* n = std::get_if<TypeName>(&use)) {
      const std::string dep = keyOf(*n);
      if (all_.count(dep) == 0) return Why{where, subject + " needs " + dep + ", which no package read declares"};
      // If a needs b and b needs a, visiting a leaves out b with this text, then a because b is
      // left out.
      if (state_.count(dep) != 0 && state_[dep] == State::visiting)
        return Why{where, subject + " needs " + dep + ", which needs it"};
      if (!visit(dep)) return Why{where, subject + " needs " + dep + ", which is left out"};
      return ordered_.widths[dep];
    }
    if (const ArrayOf* a = std::get_if<ArrayOf>(&use)) {
      auto element = widthNeeded(a->element.front(), where, who);
      // Scales a width in place; a `Why` from the element passes through unchanged.
      if (std::size_t* bits = std::get_if<std::size_t>(&element)) *bits *= a->count;
      return element;
    }
    const UnionOf& u = std::get<UnionOf>(use);
    std::string widths;
    std::size_t first = 0;
    bool differ = false;
    for (const Member& m : u.members) {
      auto w = widthNeeded(m.type, m.where, (who.empty() ? "its member " : who + "'s member ") + m.name);
      const std::size_t* bits = std::get_if<std::size_t>(&w);
      // Keeps the inner member's own place and reason rather than the union's.
      if (bits == nullptr) return w;
      if (&m == &u.members.front()) first = *bits;
      differ = differ || *bits != first;
      widths += (widths.empty() ? "" : ", ") + m.name + ": " + std::to_string(*bits) + " bits";
    }
    if (differ)
      return Why{where,
                 (who.empty() ? "" : who + " is ") + "a packed union of members of different widths (" + widths + ")"};
    return first;
  }

  void leave(const Location& where, const std::string& package, const std::string& key, std::string why) {
    state_[key] = State::leftOut;
    leftOut_.push_back({where, package, key, std::move(why)});
  }

  std::vector<LeftOut>& leftOut_;
  std::map<std::string, const Typedef*> all_;
  std::map<std::string, State> state_;
  Ordered ordered_;
};

}  // namespace

Ordered order(const Design& design, const std::vector<std::string>& selected, std::vector<LeftOut>& leftOut) {
  Orderer orderer(design, leftOut);
  std::vector<const Package*> packages;
  for (const Package& p : design.packages) {
    if (!selected.empty() && std::find(selected.begin(), selected.end(), p.name) == selected.end()) continue;
    packages.push_back(&p);
    // The result can be dropped: a failure is already in `leftOut`.
    for (const Typedef& t : p.types) orderer.visit(keyOf(t.name));
  }
  Ordered ordered = orderer.take();
  ordered.packages = std::move(packages);
  return ordered;
}

}  // namespace tolvane::import
