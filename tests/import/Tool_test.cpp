// SPDX-License-Identifier: MIT
// tolvane-import as a program: what it leaves out and how it says so, --strict, Verilator's errors
// passed on with no header written, and the options that choose packages, namespaces and the
// preprocessor's input.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string, not a failure. A test that searches the text
// for something that must be absent therefore also needs a search for something that must be
// present, or a check of the exit status first.
std::string slurp(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream is closed at the end of the statement, so the text is on disk before a
// later runImport starts the program. An existing file is truncated.
void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// A fresh folder of the test's own.
fs::path folder(const std::string& name) {
  // The folder is emptied before use because a header left by an earlier run would satisfy a
  // search or break a check that nothing was written. Loops that pass the same name again get a
  // clean folder on each pass, and two tests must not share a name if they may run at the same
  // time.
  fs::path dir = fs::path(TOLVANE_IMPORT_WORK) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

struct Result {
  // The exit code, or -1 when the command did not end by a normal exit, so a crash of the shell is
  // never mistaken for the 0 or 1 that the tests expect.
  int status = 0;
  std::string errors;  // the program's error output
};

// Runs tolvane-import in `dir` with `args`.
Result runImport(const fs::path& dir, const std::string& args) {
  // filesIn skips this file by its name, so the two places have to change together.
  const fs::path errors = dir / "errors.txt";
  // The cd makes the program see the sources by bare name, which is why the expected messages
  // begin with "p.sv:3:" and not with a path. The redirection is opened after the cd, so the work
  // folder has to be an absolute path. Paths are in single quotes and may hold spaces but no
  // single quote, while args is left bare for the shell to split into words. The macros are joined
  // to their neighbours as adjacent literals and so must expand to string literals.
  const std::string command = "cd '" + dir.string() + "' && '" TOLVANE_IMPORT "' --verilator '" TOLVANE_VERILATOR "' " +
                              args + " 2>'" + errors.string() + "'";
  // std::system returns a wait status, not the exit code, so it has to be taken apart with the
  // wait macros before it is compared with 0 or 1.
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(errors)};
}

// The files of `dir` but the error output.
std::vector<std::string> filesIn(const fs::path& dir) {
  // The listing does not descend into subfolders, and directory_iterator gives no particular
  // order. Callers therefore compare a list of one name or just the size; a longer expected list
  // would need sorting first.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename() != "errors.txt") names.push_back(entry.path().filename().string());
  return names;
}

// --- What cannot be imported ----------------------------------------------------------------------

struct Refused {
  // Labels the case in the failure trace; it never reaches the program.
  const char* construct;
  const char* before;    // line 2, outside or inside the package
  const char* typedef_;  // line 3: declares bad_t
  const char* warning;   // what the warning says of bad_t
};

// Line 3 declares bad_t, line 4 a typedef of it, line 5 a type that imports.
std::string refusedPackage(const Refused& r) {
  return std::string(r.before).empty() ? std::string("package p;\n\n  ") + r.typedef_ +
                                             "\n  typedef bad_t user_t;\n  typedef logic [3:0] ok_t;\nendpackage\n"
                                       : std::string(r.before) + "\npackage p;\n  " + r.typedef_ +
                                             "\n  typedef bad_t user_t;\n  typedef logic [3:0] ok_t;\nendpackage\n";
}

// Each row is run by both refusal tests, once as a warning and once as an error under --strict, so
// its text must suit both. The figures in the messages follow from the source: [64:0] is 65 bits,
// one more than the 64 allowed for a signed vector.
const Refused refusals[] = {
    {"unpacked struct", "", "typedef struct { logic [3:0] a; } bad_t;", "an unpacked struct"},
    {"unpacked array", "", "typedef logic [7:0] bad_t [4];", "an unpacked array"},
    {"real", "", "typedef real bad_t;", "a real"},
    {"string", "", "typedef string bad_t;", "a string"},
    {"class", "", "class bad_c; int x; endclass typedef bad_c bad_t;", "a class"},
    {"interface", "interface bus_if; logic a; endinterface", "typedef virtual bus_if bad_t;", "an interface"},
    {"wide signed", "", "typedef logic signed [64:0] bad_t;", "a signed vector wider than 64 bits (65)"},
    {"unpacked union", "", "typedef union { logic [7:0] a; logic [7:0] b; } bad_t;", "an unpacked union"},
    {"union of two widths", "", "typedef union packed { logic [7:0] a; logic [3:0] b; } bad_t;",
     "a packed union of members of different widths (a: 8 bits, b: 4 bits)"},
    {"refused union member", "", "typedef union packed { logic [63:0] a; real b; } bad_t;", "its member b is a real"},
    {"anonymous struct member", "", "typedef struct packed { logic v; struct packed { logic a; } s; } bad_t;",
     "its member s is a struct without a typedef of its own"},
    {"anonymous enum member", "", "typedef struct packed { logic v; enum logic [1:0] {A, B} e; } bad_t;",
     "its member e is an enum without a typedef of its own"},
};

TEST(ImportRefusals, EachIsLeftOutWithAWarningAndSoIsWhatNeedsIt) {
  for (const Refused& r : refusals) {
    SCOPED_TRACE(r.construct);
    const fs::path dir = folder("refused");
    write(dir / "p.sv", refusedPackage(r));
    const Result result = runImport(dir, "-o p.hpp p.sv");
    ASSERT_EQ(result.status, 0) << result.errors;
    // The newline at the end of the pattern pins the end of the message, so a reason with extra
    // words after it does not match.
    EXPECT_NE(result.errors.find(std::string("p.sv:3: warning: p::bad_t left out: ") + r.warning + "\n"),
              std::string::npos)
        << result.errors;
    EXPECT_NE(result.errors.find("p.sv:4: warning: p::user_t left out: it needs p::bad_t, which is left out\n"),
              std::string::npos)
        << result.errors;
    const std::string header = slurp(dir / "p.hpp");
    // ok_t is [3:0], hence 4 bits. Finding it shows that the header was written and read, which
    // gives the two searches for absent names below their meaning.
    EXPECT_NE(header.find("using ok_t = sized::BitVector<4>;"), std::string::npos) << header;
    EXPECT_EQ(header.find("bad_t"), std::string::npos) << header;
    EXPECT_EQ(header.find("user_t"), std::string::npos) << header;
  }
}

TEST(ImportRefusals, StrictMakesThemErrorsAndWritesNothing) {
  for (const Refused& r : refusals) {
    SCOPED_TRACE(r.construct);
    const fs::path dir = folder("strict");
    write(dir / "p.sv", refusedPackage(r));
    const Result result = runImport(dir, "--strict -o p.hpp p.sv");
    EXPECT_EQ(result.status, 1);
    // The same sentence as without --strict, with "error" in place of "warning".
    EXPECT_NE(result.errors.find(std::string("p.sv:3: error: p::bad_t left out: ") + r.warning + "\n"),
              std::string::npos)
        << result.errors;
    EXPECT_NE(result.errors.find("no header written"), std::string::npos) << result.errors;
    // The source alone remains: neither a header nor a working file of the program is left behind.
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"p.sv"});
  }
}

TEST(ImportRefusals, ParametersThatAreNoIntegers) {
  const fs::path dir = folder("parameters");
  // WIDE holds the value 1, which would fit any integer, yet it is refused for its declared 72
  // bits. N, an int, becomes a std::int32_t, which shows that the refused parameters do not stop
  // the others.
  write(dir / "p.sv",
        "package p;\n  parameter real GAIN = 1.5;\n  parameter string NAME = \"uart\";\n"
        "  localparam logic [71:0] WIDE = 72'h1;\n  parameter int N = 3;\nendpackage\n");
  const Result result = runImport(dir, "-o p.hpp p.sv");
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_NE(result.errors.find("p.sv:2: warning: parameter p::GAIN left out: a real\n"), std::string::npos)
      << result.errors;
  EXPECT_NE(result.errors.find("p.sv:3: warning: parameter p::NAME left out: a string\n"), std::string::npos)
      << result.errors;
  EXPECT_NE(result.errors.find("p.sv:4: warning: parameter p::WIDE left out: an integer wider than 64 bits\n"),
            std::string::npos)
      << result.errors;
  EXPECT_NE(slurp(dir / "p.hpp").find("inline constexpr std::int32_t N = 3;"), std::string::npos);
}

// --- Verilator's errors ---------------------------------------------------------------------------

TEST(ImportErrors, SyntaxErrorIsPassedOnAndTheOldHeaderKept) {
  const fs::path dir = folder("syntax");
  write(dir / "bad.sv",
        "package bad;\n  typedef logic [3:0] nibble_t;\n  typedef struct packed { logic a } t;\nendpackage\n");
  // Stands in for a header from an earlier run; its exact text is compared afterwards, so
  // rewriting or emptying it would be noticed.
  write(dir / "bad.hpp", "// the header of the last good run\n");
  const Result result = runImport(dir, "-o bad.hpp bad.sv");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.errors.find("%Error: bad.sv:3:"), std::string::npos) << result.errors;
  EXPECT_NE(result.errors.find("syntax error"), std::string::npos) << result.errors;
  // Nothing about the top module tolvane-import wrote: the user's error is the one that counts.
  EXPECT_EQ(result.errors.find("tolvane_import_top"), std::string::npos) << result.errors;
  EXPECT_NE(result.errors.find("no header written"), std::string::npos) << result.errors;
  EXPECT_EQ(slurp(dir / "bad.hpp"), "// the header of the last good run\n");
  // bad.sv and the old bad.hpp, with no temporary file beside them.
  EXPECT_EQ(filesIn(dir).size(), 2U);
}

TEST(ImportErrors, UnknownPackageOrNoVerilator) {
  const fs::path dir = folder("unknown");
  write(dir / "p.sv", "package p;\n  typedef logic [3:0] t;\nendpackage\n");
  Result result = runImport(dir, "--package q -o p.hpp p.sv");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.errors.find("no package q in the files given"), std::string::npos) << result.errors;
  // runImport has already put its own --verilator on the command line, so this relies on the later
  // of two such options winning.
  result = runImport(dir, "--verilator /nonexistent/verilator -o p.hpp p.sv");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.errors.find("cannot run /nonexistent/verilator"), std::string::npos) << result.errors;
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"p.sv"});
}

// --- What else a package holds --------------------------------------------------------------------

TEST(ImportPackages, FunctionsClassesAndDpiImportsAroundTheTypes) {
  // Only a reference to its typedef keeps p elaborated, and to its parameter q: a DPI import has no
  // body to skip. The typedefs inside fn's function and shape's class are not their packages'.
  const fs::path dir = folder("functions");
  write(dir / "p.sv",
        "package p;\n"
        "  import \"DPI-C\" context function int c_add(input int a, input int b);\n"
        "  typedef logic [5:0] after_t;\n"
        "endpackage\n"
        "package q;\n"
        "  import \"DPI-C\" function int c_sub(input int a, input int b);\n"
        "  localparam int SIX = 2 * 3;\n"
        "endpackage\n"
        "package fn;\n"
        "  function automatic int twice(int a);\n"
        "    typedef logic [3:0] local_t;\n"
        "    return 2 * a;\n"
        "  endfunction\n"
        "  typedef logic [1:0] pair_t;\n"
        "endpackage\n"
        "package shapes;\n"
        "  virtual class shape;\n"
        "    typedef int inner_t;\n"
        "    pure virtual function int area();\n"
        "    extern function void grow(int by);\n"
        "  endclass\n"
        "  function void shape::grow(int by); endfunction\n"
        "  typedef logic [2:0] corner_t;\n"
        "endpackage\n");
  const Result result = runImport(dir, "-o p.hpp p.sv");
  ASSERT_EQ(result.status, 0) << result.errors;
  const std::string header = slurp(dir / "p.hpp");
  EXPECT_NE(header.find("using after_t = sized::BitVector<6>;"), std::string::npos) << header;
  // The header carries the evaluated number, 2 * 3 = 6, not the expression.
  EXPECT_NE(header.find("inline constexpr std::int32_t SIX = 6;"), std::string::npos) << header;
  EXPECT_NE(header.find("using pair_t = sized::BitVector<2>;"), std::string::npos) << header;
  EXPECT_NE(header.find("using corner_t = sized::BitVector<3>;"), std::string::npos) << header;
  EXPECT_EQ(header.find("local_t"), std::string::npos) << header;
  EXPECT_EQ(header.find("inner_t"), std::string::npos) << header;
}

TEST(ImportPackages, ArraysAndUnionsAsTheHeaderSpellsThem) {
  const fs::path dir = folder("arrays");
  // Offsets count from the least significant bit, so the first member of s_t lies above the rest:
  // v takes 2 bits, xs and ws 2 * 12 = 24 each, and us starts at 2 + 24 + 24 = 50. In u_t, raw,
  // bits and t are the same 12-bit vector and collapse into one alternative, while pair_t is an
  // array of two 6-bit vectors and stays a second one.
  write(dir / "p.sv",
        "package p;\n"
        "  typedef logic [0:3][7:0] up_t;\n"
        "  typedef logic [4:1] four_t;\n"
        "  typedef logic [2:1][5:0] pair_t;\n"
        "  typedef logic [11:0] twelve_t;\n"
        "  typedef union packed { logic [11:0] raw; logic [11:0] bits; pair_t pair; twelve_t t; } u_t;\n"
        "  typedef struct packed { u_t [1:0] us; twelve_t [1:0] ws, xs; logic [1:0] v; } s_t;\n"
        "endpackage\n");
  // With --strict, a type left out would end the run with an error, so status 0 also says that
  // everything was imported.
  const Result result = runImport(dir, "--strict -o p.hpp p.sv");
  ASSERT_EQ(result.status, 0) << result.errors;
  const std::string header = slurp(dir / "p.hpp");
  // Entries that span several lines must appear in the header without a break, which fixes the
  // order of the members and puts each width check directly after its type.
  for (const char* line : {
           "#include <array>\n",
           // Whatever the bounds, the count of elements, element 0 the least significant.
           "using up_t = std::array<sized::BitVector<8>, 4>;\nstatic_assert(sized::packedWidth<up_t> == 32);\n",
           "using four_t = sized::BitVector<4>;\n",
           // Members of one C++ type are one alternative, whatever typedef names it.
           "using u_t = sized::Union<sized::BitVector<12>, pair_t>;\nstatic_assert(sized::packedWidth<u_t> == 12);\n",
           "  std::array<u_t, 2> us;\n  std::array<twelve_t, 2> ws;\n  std::array<twelve_t, 2> xs;\n",
           "static_assert(sized::fieldsOf<s_t>[0].offset == 50);\n",
       })
    EXPECT_NE(header.find(line), std::string::npos) << line << "\nnot in\n" << header;
}

// --- Options --------------------------------------------------------------------------------------

constexpr const char* twoPackages =
    "package core;\n"
    "  typedef logic [7:0] byte_t;\n"
    "  typedef logic [2:0] unused_t;\n"
    "endpackage\n"
    "package bus;\n"
    "  typedef struct packed { core::byte_t data; logic valid; } beat_t;\n"
    "endpackage\n";

TEST(ImportOptions, PackagesChooseWhatIsWrittenWithWhatItNeeds) {
  const fs::path dir = folder("packages");
  write(dir / "p.sv", twoPackages);
  const Result result = runImport(dir, "--package bus -o p.hpp p.sv");
  ASSERT_EQ(result.status, 0) << result.errors;
  const std::string header = slurp(dir / "p.hpp");
  // core was not asked for, but beat_t in bus uses its byte_t, so that one type comes along while
  // unused_t stays out.
  EXPECT_NE(header.find("namespace core {\n\nusing byte_t = sized::BitVector<8>;"), std::string::npos) << header;
  EXPECT_NE(header.find("  ::core::byte_t data;"), std::string::npos) << header;
  EXPECT_EQ(header.find("unused_t"), std::string::npos) << header;
}

TEST(ImportOptions, Namespaces) {
  const fs::path dir = folder("namespaces");
  write(dir / "p.sv", twoPackages);
  ASSERT_EQ(runImport(dir, "--namespace hw -o all.hpp p.sv").status, 0);
  const std::string all = slurp(dir / "all.hpp");
  EXPECT_NE(all.find("namespace hw {"), std::string::npos) << all;
  EXPECT_EQ(all.find("namespace core"), std::string::npos) << all;
  // The two leading spaces matter: they rule out a qualified `::core::byte_t`, which would end in
  // the same words.
  EXPECT_NE(all.find("  byte_t data;"), std::string::npos) << all;
  // The form with `=` renames one package's namespace and leaves bus under its own name;
  // references from bus follow the new name.
  ASSERT_EQ(runImport(dir, "--namespace core=cpu -o one.hpp p.sv").status, 0);
  const std::string one = slurp(dir / "one.hpp");
  EXPECT_NE(one.find("namespace cpu {"), std::string::npos) << one;
  EXPECT_NE(one.find("namespace bus {"), std::string::npos) << one;
  EXPECT_NE(one.find("  ::cpu::byte_t data;"), std::string::npos) << one;
  // Two packages that declare one name cannot share a namespace.
  write(dir / "q.sv", std::string(twoPackages) + "package other;\n  typedef logic [1:0] byte_t;\nendpackage\n");
  const Result clash = runImport(dir, "--namespace hw -o clash.hpp q.sv");
  EXPECT_EQ(clash.status, 1);
  EXPECT_NE(clash.errors.find("core::byte_t and other::byte_t are both hw::byte_t"), std::string::npos) << clash.errors;
  EXPECT_FALSE(fs::exists(dir / "clash.hpp"));
}

TEST(ImportOptions, StripSuffix) {
  const fs::path dir = folder("suffix");
  write(dir / "p.sv",
        "package p;\n  typedef logic [3:0] nibble_t;\n  typedef logic [1:0] _t;\n"
        "  typedef struct packed { nibble_t n; _t t; } pair_t;\nendpackage\n");
  // The suffix goes from the declarations and also from the uses of the names inside pair, or the
  // header would not compile.
  ASSERT_EQ(runImport(dir, "--strip-suffix _t -o p.hpp p.sv").status, 0);
  const std::string header = slurp(dir / "p.hpp");
  EXPECT_NE(header.find("using nibble = sized::BitVector<4>;"), std::string::npos) << header;
  EXPECT_NE(header.find("using _t = sized::BitVector<2>;"), std::string::npos) << header;  // nothing would be left
  EXPECT_NE(header.find("struct pair {\n  nibble n;\n  _t t;\n"), std::string::npos) << header;
  // Two typedefs that give one C++ name.
  write(dir / "q.sv", "package q;\n  typedef logic [3:0] nibble_t;\n  typedef logic [3:0] nibble;\nendpackage\n");
  const Result clash = runImport(dir, "--strip-suffix _t -o q.hpp q.sv");
  EXPECT_EQ(clash.status, 1);
  EXPECT_NE(clash.errors.find("q::nibble_t and q::nibble are both q::nibble"), std::string::npos) << clash.errors;
}

TEST(ImportOptions, IncludeDirsAndDefinesReachThePreprocessor) {
  const fs::path dir = folder("preprocessor");
  fs::create_directories(dir / "inc");
  // Without WIDE, W is 8 and [W-1:0] is [7:0], 8 bits; with it, 16. The width in the header thus
  // shows whether the define arrived, and a missing include folder would leave W undeclared.
  write(dir / "inc" / "widths.svh", "`ifdef WIDE\n  localparam int W = 16;\n`else\n  localparam int W = 8;\n`endif\n");
  write(dir / "p.sv", "package p;\n  `include \"widths.svh\"\n  typedef logic [W-1:0] word_t;\nendpackage\n");
  // The relative inc is found because runImport changes into the test's folder first.
  ASSERT_EQ(runImport(dir, "-Iinc -o narrow.hpp p.sv").status, 0);
  EXPECT_NE(slurp(dir / "narrow.hpp").find("using word_t = sized::BitVector<8>;"), std::string::npos);
  ASSERT_EQ(runImport(dir, "-Iinc -DWIDE -o wide.hpp p.sv").status, 0);
  EXPECT_NE(slurp(dir / "wide.hpp").find("using word_t = sized::BitVector<16>;"), std::string::npos);
}

}  // namespace
