// SPDX-License-Identifier: MIT
#include "Scan.hpp"

#include <cctype>
#include <cstddef>

namespace tolvane::import {
namespace {

bool isIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentifierPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// Identifiers, and every other character a token of its own; strings and blanks skipped.
std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      ++i;
    } else if (isIdentifierStart(c) || c == '\\') {
      const std::size_t start = i;
      if (c == '\\') {
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
      } else {
        while (i < text.size() && isIdentifierPart(text[i])) ++i;
      }
      out.push_back(text.substr(start, i - start));
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '\'') {
      // A number with its base and digits, `8'h1f`: one token, never an identifier.
      const std::size_t start = i;
      while (i < text.size() && (isIdentifierPart(text[i]) || text[i] == '\'')) ++i;
      out.push_back(text.substr(start, i - start));
    } else {
      out.push_back(text.substr(i, 1));
      ++i;
    }
  }
  return out;
}

bool isIdentifier(std::string_view t) { return !t.empty() && isIdentifierStart(t.front()); }

// The index of the `;` that ends the statement starting at `i`, outside brackets of any kind.
std::size_t statementEnd(const std::vector<std::string_view>& t, std::size_t i) {
  int depth = 0;
  for (; i < t.size(); ++i) {
    if (t[i] == "(" || t[i] == "[" || t[i] == "{") ++depth;
    if (t[i] == ")" || t[i] == "]" || t[i] == "}") --depth;
    if (t[i] == ";" && depth <= 0) return i;
  }
  return t.size();
}

// True when the function or task at `i` has no body: a DPI import or export, an extern or a pure
// virtual method.
bool prototype(const std::vector<std::string_view>& t, std::size_t i) {
  for (std::size_t k = i; k-- > 0;) {
    if (t[k] == "import" || t[k] == "export" || t[k] == "extern" || t[k] == "pure") return true;
    if (t[k] != "context" && t[k] != "virtual" && t[k] != "static" && t[k] != "protected" && t[k] != "local")
      return false;
  }
  return false;
}

}  // namespace

std::vector<ScannedPackage> scanPackages(std::string_view text) {
  const std::vector<std::string_view> t = tokens(text);
  std::vector<ScannedPackage> packages;
  bool inPackage = false;
  int nested = 0;  // class, function or task bodies inside the package: their typedefs are local
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (!inPackage) {
      if (t[i] == "package" && i + 1 < t.size() && isIdentifier(t[i + 1])) {
        packages.push_back({std::string(t[i + 1]), {}, {}});
        inPackage = true;
        nested = 0;
        i = statementEnd(t, i);
      }
      continue;
    }
    if (t[i] == "endpackage") {
      inPackage = false;
    } else if (t[i] == "class" || t[i] == "covergroup") {
      if (t[i - 1] != "typedef" && t[i - 1] != "interface") ++nested;
    } else if (t[i] == "function" || t[i] == "task") {
      if (!prototype(t, i)) ++nested;
    } else if (t[i] == "endclass" || t[i] == "endfunction" || t[i] == "endtask" || t[i] == "endgroup") {
      --nested;
    } else if (nested == 0 && t[i] == "typedef") {
      const std::size_t end = statementEnd(t, i);
      // The name is the last identifier outside brackets: `typedef int name [4];`.
      std::string_view name;
      int depth = 0;
      for (std::size_t k = i + 1; k < end; ++k) {
        if (t[k] == "(" || t[k] == "[" || t[k] == "{") ++depth;
        if (t[k] == ")" || t[k] == "]" || t[k] == "}") --depth;
        if (depth == 0 && isIdentifier(t[k])) name = t[k];
      }
      const bool forward = end == i + 3 || (i + 1 < t.size() && (t[i + 1] == "class" || t[i + 1] == "interface"));
      if (!name.empty() && !forward) packages.back().typedefs.emplace_back(name);
      i = end;
    } else if (nested == 0 && (t[i] == "parameter" || t[i] == "localparam")) {
      const std::size_t end = statementEnd(t, i);
      if (i + 1 < end && t[i + 1] == "type") {
        i = end;
        continue;
      }
      // Each item `... name = value`, separated by commas outside brackets. A string or a real
      // must be declared so where the top module holds it.
      const std::string_view first = i + 1 < end ? t[i + 1] : std::string_view{};
      const bool typed = first == "string" || first == "real" || first == "shortreal" || first == "realtime";
      std::string_view last;
      int depth = 0;
      bool inValue = false;
      for (std::size_t k = i + 1; k < end; ++k) {
        if (t[k] == "(" || t[k] == "[" || t[k] == "{") ++depth;
        if (t[k] == ")" || t[k] == "]" || t[k] == "}") --depth;
        if (depth != 0) continue;
        if (t[k] == "=" && !inValue) {
          if (!last.empty()) packages.back().parameters.push_back({std::string(last), typed ? std::string(first) : ""});
          inValue = true;
        } else if (t[k] == ",") {
          inValue = false;
        } else if (!inValue && isIdentifier(t[k])) {
          last = t[k];
        }
      }
      i = end;
    }
  }
  return packages;
}

std::string topModule(const std::vector<ScannedPackage>& packages, std::string_view name) {
  std::string text = "module " + std::string(name) + ";\n";
  int k = 0;
  for (const ScannedPackage& p : packages) {
    if (!p.typedefs.empty()) {
      text += "  " + p.name + "::" + p.typedefs.front() + " keep" + std::to_string(k++) + ";\n";
    } else {
      for (const ScannedParameter& parameter : p.parameters)
        text += "  localparam " + (parameter.type.empty() ? "" : parameter.type + " ") + p.name + "__" +
                parameter.name + " = " + p.name + "::" + parameter.name + ";\n";
    }
  }
  return text + "endmodule\n";
}

}  // namespace tolvane::import
