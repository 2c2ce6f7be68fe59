// SPDX-License-Identifier: MIT
// tolvane-import: the types of SystemVerilog packages, as Verilator elaborates them, written as one
// C++ header of records, enumerations, aliases and constants.
//
//   tolvane-import [options] -o <header.hpp> <file.sv>...
//
// It runs Verilator twice: `-E` to find the packages' names, then `--xml-only` with a top module
// of its own that refers to each package, so that files of packages alone elaborate.

#include "Model.hpp"
#include "Order.hpp"
#include "Reader.hpp"
#include "Scan.hpp"
#include "Writer.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

// Turns a command line into one Verilator child run after another and then into a header, stopping
// at the first step that fails. parse fills an Options, which import only reads; import passes
// data between itself and the children through files in a temporary directory, then reads the
// design, orders it, checks it for name clashes and writes it. Bad arguments end the program with
// status 2 before that directory exists. Later failures reach main as a returned 1 or as an
// exception, and the output file is replaced only by the last step.
extern char** environ;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): POSIX's, for posix_spawnp

namespace {

namespace fs = std::filesystem;
using namespace tolvane::import;

// Used for the generated module, for --top-module and for the reader's input, which have to agree
// on it.
constexpr std::string_view topName = "tolvane_import_top";

constexpr std::string_view usage =
    "usage: tolvane-import [options] -o <header.hpp> <file.sv>...\n"
    "  -o, --output <file>      the header to write (written whole, or not at all)\n"
    "  --package <name>         write this package's types (and those they need); repeatable,\n"
    "                           all packages when not given\n"
    "  --namespace <ns>         the C++ namespace of every package (default: the package's name)\n"
    "  --namespace <pkg>=<ns>   the C++ namespace of one package\n"
    "  --strip-suffix <s>       a typedef named <name><s> is the C++ type <name> (with _t, the\n"
    "                           header of what sized::svTypes writes is that of the first import)\n"
    "  -I<dir>, -D<name>[=<v>]  passed to Verilator\n"
    "  --strict                 what cannot be imported is an error, not a warning\n"
    "  --verilator <program>    the Verilator to run (default: $VERILATOR, else verilator)\n";

struct Options {
  std::vector<std::string> sources;
  std::string output;
  // Empty means every package, both for what is written and for which left-out constructs are
  // reported.
  std::vector<std::string> packages;
  // Also holds +incdir+ and +define+ arguments. Both Verilator runs get the list in command-line
  // order, so that they see the same macros and include directories.
  std::vector<std::string> verilatorArgs;  // -I and -D
  WriteOptions write;
  bool strict = false;
  std::string verilator;
};

// std::exit does not unwind the stack, so this is for parse only: called inside import, it would
// leave the temporary directory behind.
[[noreturn]] void usageError(const std::string& message) {
  std::cerr << "tolvane-import: " << message << "\n" << usage;
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options o;
  const char* fromEnvironment = std::getenv("VERILATOR");
  // A VERILATOR that is set but empty counts as unset. --verilator, parsed later, overrides
  // either.
  o.verilator = fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : "verilator";
  const std::span<char*> all(argv, static_cast<std::size_t>(argc));
  const std::vector<std::string> args(all.begin() + 1, all.end());
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps i onto the value, so the loop's own ++i then moves past it. The next argument is taken
    // whatever it looks like, even with a leading dash.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) usageError(a + " needs a value");
      return args[++i];
    };
    if (a == "-h" || a == "--help") {
      std::cout << usage;
      std::exit(0);
    } else if (a == "-o" || a == "--output") {
      o.output = value();
    } else if (a == "--package") {
      o.packages.push_back(value());
    } else if (a == "--namespace") {
      const std::string& v = value();
      // Splits at the first '=': bus_pkg=hw::bus maps bus_pkg to hw::bus, while hw::bus alone
      // becomes the namespace for all packages.
      if (const std::size_t eq = v.find('='); eq != std::string::npos) {
        o.write.namespaceOf[v.substr(0, eq)] = v.substr(eq + 1);
      } else {
        o.write.namespaceForAll = v;
      }
    } else if (a == "--strip-suffix") {
      o.write.stripSuffix = value();
    } else if (a == "--strict") {
      o.strict = true;
    } else if (a == "--verilator") {
      o.verilator = value();
    } else if (a == "-I" || a == "-D") {
      // A value given apart is joined on, so "-I" "rtl" is passed on as "-Irtl". This exact match
      // has to come before the prefix test below, which would pass on a bare "-I" and take "rtl"
      // for a source file.
      o.verilatorArgs.push_back(a + value());
    } else if (a.rfind("-I", 0) == 0 || a.rfind("-D", 0) == 0 || a.rfind("+incdir+", 0) == 0 ||
               a.rfind("+define+", 0) == 0) {
      o.verilatorArgs.push_back(a);
    } else if (!a.empty() && a.front() == '-') {
      usageError("unknown option " + a);
    } else {
      o.sources.push_back(a);
    }
  }
  // Checked after the loop, since options and files may come in any order.
  if (o.output.empty()) usageError("no output header (-o)");
  if (o.sources.empty()) usageError("no SystemVerilog file");
  o.write.sources = o.sources;
  return o;
}

// Runs `args` with its output and error output into files; returns its exit status.
int run(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child reads end of file at once instead of waiting on the terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> copies = args;  // posix_spawnp takes char*, not const char*
  std::vector<char*> argv;
  argv.reserve(copies.size() + 1);
  // These pointers lead into the strings of copies, which must stay unchanged until the spawn has
  // returned.
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself rather than setting errno.
  if (spawned != 0) throw std::runtime_error("cannot run " + args[0] + ": " + std::strerror(spawned));
  int status = 0;
  // A signal handled here can interrupt the wait while the child still runs, so EINTR means wait
  // again.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) throw std::runtime_error("waiting for " + args[0] + ": " + std::strerror(errno));
  // A child killed by a signal gives 128 plus its number, as in a shell: signal 9 gives 137. That
  // is never 0, so callers see a failure.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file that cannot be opened gives the same empty string as an empty file, with no error.
std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Verilator's messages, less those about the generated top module: they follow from the user's.
void forward(const std::string& messages, const fs::path& top) {
  std::istringstream lines(messages);
  bool aboutTop = false;
  for (std::string line; std::getline(lines, line);) {
    // A line starting with '%' opens a message and decides for the lines after it, up to the next
    // such line, so a dropped message loses its source excerpt too. The empty test matters for the
    // first run, which has no top module: an empty string is found in every line, and every
    // message would be dropped.
    if (line.rfind('%', 0) == 0) aboutTop = !top.empty() && line.find(top.string()) != std::string::npos;
    if (!aboutTop) std::cerr << line << "\n";
  }
}

// A temporary directory, removed with everything in it.
struct TemporaryDirectory {
  fs::path path;
  TemporaryDirectory() {
    // mkdtemp replaces the six X's in place, so pattern afterwards holds the real name.
    std::string pattern = (fs::temp_directory_path() / "tolvane-import-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
    path = pattern;
  }
  ~TemporaryDirectory() {
    // The error_code overload reports failure without throwing a filesystem error, which would end
    // the program if it left a destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  // With a copy, two destructors would remove the same directory, the first while the other object
  // still uses it.
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  TemporaryDirectory(TemporaryDirectory&&) = delete;
  TemporaryDirectory& operator=(TemporaryDirectory&&) = delete;
};

// Gives a prefix such as "a.sv:12: ", or nothing when the file is unknown, so callers can print it
// unconditionally.
std::string where(const Location& l) {
  if (l.file.empty()) return "";
  return l.file + ":" + std::to_string(l.line) + ": ";
}

int import(const Options& o) {
  // Declared first, so it outlives all that uses its files and is removed on every return and
  // exception.
  const TemporaryDirectory work;
  const fs::path preprocessed = work.path / "preprocessed.sv", errors = work.path / "errors.txt";
  std::vector<std::string> args = {o.verilator, "-E", "-P"};
  args.insert(args.end(), o.verilatorArgs.begin(), o.verilatorArgs.end());
  args.insert(args.end(), o.sources.begin(), o.sources.end());
  if (run(args, preprocessed, errors) != 0) {
    forward(slurp(errors), {});
    std::cerr << "tolvane-import: Verilator failed; no header written\n";
    return 1;
  }
  const std::vector<ScannedPackage> scanned = scanPackages(slurp(preprocessed));
  const fs::path top = work.path / "tolvane_import_top.sv", xml = work.path / "design.xml";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Verilator opens it.
  std::ofstream(top) << topModule(scanned, topName);

  // -Wno-fatal keeps warnings from failing the run, so a non-zero status means more than a
  // warning.
  args = {o.verilator, "--xml-only", "--xml-output", xml.string(),        "-Wno-fatal",
          "-Wno-lint", "-Wno-style", "--top-module", std::string(topName)};
  args.insert(args.end(), o.verilatorArgs.begin(), o.verilatorArgs.end());
  args.insert(args.end(), o.sources.begin(), o.sources.end());
  // Last on the command line, so the packages are already declared when the top module refers to
  // them.
  args.push_back(top.string());
  const int status = run(args, work.path / "out.txt", errors);
  // Forwarded before the status is tested, since a successful run can have warnings to show.
  forward(slurp(errors), top);
  if (status != 0) {
    std::cerr << "tolvane-import: Verilator failed; no header written\n";
    return 1;
  }

  const std::string text = slurp(xml);
  ReadInput input{text, topName, &scanned, [](const std::string& file) { return slurp(file); }};
  Design design = readDesign(input);
  for (const std::string& p : o.packages) {
    const bool found =
        std::any_of(design.packages.begin(), design.packages.end(), [&](const Package& q) { return q.name == p; });
    if (!found) {
      std::cerr << "tolvane-import: error: no package " << p << " in the files given; no header written\n";
      return 1;
    }
  }
  // The parameters left out of the packages written; the ordering step adds the types.
  std::vector<LeftOut> leftOut;
  // What is left out of a package nobody asked for is neither reported nor counted against
  // --strict.
  for (const LeftOut& l : design.leftOut)
    if (o.packages.empty() || std::find(o.packages.begin(), o.packages.end(), l.package) != o.packages.end())
      leftOut.push_back(l);
  // Must run before the loop below and the --strict test, because it adds to leftOut.
  const Ordered ordered = order(design, o.packages, leftOut);
  const char* level = o.strict ? "error" : "warning";
  for (const LeftOut& l : leftOut)
    std::cerr << where(l.where) << level << ": " << l.what << " left out: " << l.why << "\n";
  if (o.strict && !leftOut.empty()) {
    std::cerr << "tolvane-import: --strict, and " << leftOut.size() << " construct" << (leftOut.size() == 1 ? "" : "s")
              << " could not be imported; no header written\n";
    return 1;
  }
  if (const std::vector<std::string> clashing = clashes(ordered, o.write); !clashing.empty()) {
    for (const std::string& c : clashing) std::cerr << "tolvane-import: error: " << c << "\n";
    std::cerr << "tolvane-import: give those packages namespaces of their own (--namespace <package>=<ns>)"
              << (o.write.stripSuffix.empty() ? "" : ", or leave out --strip-suffix") << "; no header written\n";
    return 1;
  }

  // Beside the output, then renamed over it: a reader never sees half a header.
  const fs::path output = o.output;
  // In the output's own directory, since a rename cannot cross file systems. The process id keeps
  // simultaneous runs apart: process 4242 writes t.hpp.partial-4242.
  const fs::path partial = output.string() + ".partial-" + std::to_string(getpid());
  {
    std::ofstream out(partial, std::ios::binary);
    out << writeHeader(ordered, o.write);
    // Closed before the test, so that a failure in flushing the last buffered bytes, as on a full
    // disk, is seen too.
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(partial, ignored);
      throw std::runtime_error("cannot write " + partial.string());
    }
  }
  std::error_code renamed;
  // Takes an error_code so that the partial file can be removed before the exception is thrown.
  // Until this succeeds, an earlier header stays as it was.
  fs::rename(partial, output, renamed);
  if (renamed) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    throw std::runtime_error("cannot rename " + partial.string() + " to " + output.string() + ": " + renamed.message());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  try {
    // Catching here also guarantees that the stack unwinds and the temporary directory is removed,
    // which is not certain for an uncaught exception.
    return import(options);
  } catch (const std::exception& e) {
    std::cerr << "tolvane-import: error: " << e.what() << "; no header written\n";
    return 1;
  }
}
