# SPDX-License-Identifier: MIT
# The binding of declared records (tests/python/records.cpp) as Python classes.
import ast
import collections.abc
import copy
import enum
import pathlib
import pickle
import subprocess
import sys
import textwrap

import pytest

import tolvane_records as t
from tolvane_records import Header, Instr, Lanes, Op, Pair, Wide, Word

# Header: valid bit 23, kind 22..20, zero 19..18 (reserved), tag 17..12, payload 11..0.
SAMPLE = dict(valid=True, kind=-3, tag=0x2D, payload=100)
SAMPLE_WORD = (1 << 23) | (0b101 << 20) | (0x2D << 12) | 100
TAG_BITS = 0x3F << 12


def test_layout_and_keyword_construction():
    assert Header.fields == (("valid", 23, 1), ("kind", 20, 3), ("zero", 18, 2), ("tag", 12, 6), ("payload", 0, 12))
    assert Header.width == 24 and Instr.width == 3 + 24 + 4 and Wide.width == 135
    h = Header(**SAMPLE)
    assert h.words() == (SAMPLE_WORD, 0)
    assert (h.valid, h.kind, h.tag, h.payload) == (True, -3, 0x2D, 100)
    assert type(h.valid) is bool and type(h.kind) is int and type(h.tag) is int
    # Members left out are as the C++ record's default: false, 0, the first enumerator.
    assert Header().words() == (0, 0)
    assert Instr().op is Op.load and Instr(reg=5).header == Header()


def test_assignment_replaces_one_member():
    h = Header(**SAMPLE)
    h.payload = -1
    h.kind = 3
    assert h.words() == ((SAMPLE_WORD & ~0x7FFFFF) | (0b011 << 20) | (0x2D << 12) | 0xFFF, 0)
    h.tag = None
    assert h.tag is None and h.words() == (SAMPLE_WORD & ~0x7FFFFF & ~TAG_BITS | (0b011 << 20) | 0xFFF, TAG_BITS)


@pytest.mark.parametrize(
    "member, value, error",
    [
        ("kind", 4, ValueError),
        ("kind", -5, ValueError),
        ("kind", 1 << 70, ValueError),
        ("kind", True, TypeError),
        ("kind", "3", TypeError),
        ("tag", 64, ValueError),
        ("tag", -1, ValueError),
        ("tag", 1.0, TypeError),
        ("tag", "5'b1", ValueError),
        ("valid", 1, TypeError),
        ("payload", 2048, ValueError),
    ],
)
def test_out_of_range_and_wrong_types_are_refused_naming_the_member(member, value, error):
    h = Header(**SAMPLE)
    with pytest.raises(error, match=f"Header.{member}"):
        setattr(h, member, value)
    assert h == Header(**SAMPLE)  # nothing changed
    with pytest.raises(error):
        Header(**{member: value})


def test_keywords_name_members_that_hold_values():
    with pytest.raises(TypeError, match="nope"):
        Header(nope=1)
    with pytest.raises(TypeError, match="zero"):  # reserved bits hold no value
        Header(zero=0)
    with pytest.raises(TypeError):  # keywords only
        Header(True)
    assert not hasattr(Header(), "zero")


def test_undefined_members_read_as_none_and_pack_as_unknown_bits():
    h = Header(valid=None, kind=None, tag=None, payload=None)
    assert (h.valid, h.kind, h.tag, h.payload) == (None, None, None, None)
    assert h.words() == (0, (1 << 24) - 1 - (0b11 << 18))
    # Any unknown bit of a number or truth value makes it undefined; a vector keeps its bits.
    h = Header.from_words(SAMPLE_WORD, (1 << 23) | (1 << 20) | (1 << 12) | (1 << 0))
    assert (h.valid, h.kind, h.payload) == (None, None, None)
    assert h.tag is not None and h.words()[1] & TAG_BITS == 1 << 12


def test_words_ignore_value_bits_under_mask_and_reserved_bits():
    masked = Header.from_words(SAMPLE_WORD | TAG_BITS, TAG_BITS)
    assert masked == Header.from_words(SAMPLE_WORD & ~TAG_BITS, TAG_BITS)
    assert masked.words() == (SAMPLE_WORD & ~TAG_BITS, TAG_BITS)
    assert Header.from_words(SAMPLE_WORD | (0b11 << 18)).words() == (SAMPLE_WORD, 0)
    with pytest.raises(ValueError):
        Header.from_words(1 << 24)
    with pytest.raises(ValueError):
        Header.from_words(-1)


def test_enumeration_members():
    assert issubclass(Op, enum.IntEnum) and [(m.name, m.value) for m in Op] == [("load", 0), ("store", 1), ("branch", 5)]
    assert Op.__module__ == "tolvane_records" and pickle.loads(pickle.dumps(Op.store)) is Op.store
    i = Instr(op=Op.branch)
    assert i.op is Op.branch and i.words()[0] >> 28 == 5
    i.op = "store"
    assert i.op is Op.store
    i.op = 5
    assert i.op is Op.branch
    for bad in (2, 7, -1, "jump"):
        with pytest.raises(ValueError, match="Instr.op"):
            i.op = bad
    # A code that names no enumerator, and unknown bits, both read as undefined.
    assert Instr.from_words(3 << 28).op is None
    assert Instr.from_words(0, 1 << 28).op is None
    i.op = None
    assert i.words()[1] == 0b111 << 28


def test_nested_record_is_a_view_into_the_outer_one():
    i = Instr(op=Op.store, header=Header(**SAMPLE), reg=0xA)
    assert Instr.fields == (("op", 28, 3), ("header", 4, 24), ("reg", 0, 4))
    assert i.words() == ((1 << 28) | (SAMPLE_WORD << 4) | 0xA, 0)
    i.header.payload = 7
    assert i.header.payload == 7
    inner = i.header
    del i
    assert inner.tag == 0x2D  # the view keeps its record alive
    j = Instr()
    j.header = Header(tag=1)
    assert j.header.tag == 1
    with pytest.raises(TypeError, match="Instr.header"):
        j.header = 5


def test_text_round_trip_and_parse_errors():
    h = Header(**SAMPLE)
    assert str(h) == repr(h) == "{valid: true, kind: -3, tag: 6'b10_1101, payload: 100}"
    i = Instr.from_words(0, (1 << 12) | 0b11)
    for r in (h, i, Header(valid=None), Wide(data=(1 << 70) - 1, big=-5)):
        assert type(r).parse(str(r)) == r
    with pytest.raises(ValueError, match="no member of Header is named \"kin\""):
        Header.parse("{valid: true, kin: 1}")
    with pytest.raises(ValueError, match="kind"):
        Header.parse("{valid: true, kind: 9, tag: 0, payload: 0}")


def test_equality_and_hash_follow_the_packed_word():
    a, b = Header(**SAMPLE), Header(**SAMPLE)
    assert a == b and hash(a) == hash(b) and len({a, b}) == 1
    b.tag = 0x2C
    assert a != b
    assert Header(kind=None) == Header(kind=None) and Header(kind=None) != Header(kind=0)
    assert (Header() == 0) is False and Header() != "x"
    c = copy.copy(a)
    c.payload = 1
    assert a.payload == 100 and copy.deepcopy(a) == a


def test_packed_word_reads_and_replaces_one_member():
    p = Header.Packed(Header(**SAMPLE))
    assert (p.valid, p.kind, p.tag, p.payload) == (True, -3, 0x2D, 100)
    p.payload = -2
    assert p.words() == ((SAMPLE_WORD & ~0xFFF) | 0xFFE, 0)
    p.tag = None
    assert p.words() == ((SAMPLE_WORD & ~0xFFF & ~TAG_BITS) | 0xFFE, TAG_BITS)
    assert p.unpack() == Header(valid=True, kind=-3, tag=None, payload=-2)
    q = Header.Packed.from_words(*p.words())
    assert q == p and hash(q) == hash(p) and str(q) == str(p.unpack())
    assert Header.Packed.from_words(SAMPLE_WORD | TAG_BITS, TAG_BITS) == Header.Packed.from_words(SAMPLE_WORD, TAG_BITS)
    with pytest.raises(ValueError, match="Header.kind"):
        p.kind = 4


def test_wide_record_words_cross_64_bits():
    data, big = (1 << 69) | (0xDEADBEEF << 20) | 5, -(1 << 63)
    w = Wide(data=data, big=big, flag=True)
    value = (data << 65) | ((big & ((1 << 64) - 1)) << 1) | 1
    assert w.words() == (value, 0)
    assert (w.data, w.big, w.flag) == (data, big, True)
    mask = (1 << 134) | (1 << 64)
    x = Wide.from_words(value, mask)
    # An undefined number packs as all its bits unknown.
    repacked = (1 << 134) | (((1 << 64) - 1) << 1)
    assert x.big is None and x.words() == (value & ~repacked, repacked)
    assert str(x.data).upper().count("X") == 1
    assert Wide.Packed.from_words(value, mask).words() == (value & ~mask, mask)
    with pytest.raises(ValueError):
        Wide(data=1 << 70)


def test_model_function_over_records():
    out = t.negated(Header(**SAMPLE))
    assert (out.payload, out.tag, out.kind) == (-100, 0x2D ^ 0x3F, -3)
    assert t.negated(Header(payload=None)).payload is None


# Lanes: lanes 130..99 (element k at 99 + 8k), flags 98..96, ops 95..90, deltas 89..80,
# headers 79..32, grid 31..20, word 19..8, nibbles 7..0.
def lanes_word(k, value):
    return value << (99 + 8 * k)


class TestArrays:
    def test_element_zero_is_least_significant_and_writes_go_through(self):
        r = Lanes()
        r.lanes[3] = 0x7F
        r.lanes[-4] = 1  # element 0
        assert r.words() == (lanes_word(3, 0x7F) | lanes_word(0, 1), 0)
        assert list(r.lanes) == [1, 0, 0, 0x7F] and len(r.lanes) == 4 and r.lanes == [1, 0, 0, 0x7F]
        assert r.lanes[1:] == [0, 0, 0x7F] and r.lanes[::-2] == [0x7F, 0]
        r.lanes[1:3] = (5, 6)
        r.lanes = range(10, 14)  # any sequence of the right length
        assert r.lanes == (10, 11, 12, 13) and r.lanes != [10, 11, 12] and r.lanes != "abcd"
        assert isinstance(r.lanes, collections.abc.Sequence) and type(r.lanes).__name__ == "Array4_BitVector8"
        view = r.lanes
        del r
        view[0] = 9  # the view keeps its record alive
        assert view[0] == 9

    # Element 1 of each kind of array: what it takes, how it reads back, and its bits in the word.
    @pytest.mark.parametrize(
        "member, value, reads, bits",
        [
            ("lanes", 0xA5, 0xA5, 0xA5 << 107),
            ("flags", True, True, 1 << 97),
            ("ops", "branch", Op.branch, 5 << 93),
            ("deltas", -1, -1, 0x1F << 85),
            ("headers", Header(tag=1), Header(tag=1), 1 << 68),
        ],
    )
    def test_each_kind_of_element(self, member, value, reads, bits):
        r = Lanes()
        getattr(r, member)[1] = value
        got = getattr(r, member)[1]
        assert got == reads and type(got) is type(reads)
        assert r.words() == (bits, 0) and Lanes.from_words(*r.words()) == r

    def test_undefined_elements_are_unknown_bits_of_their_own(self):
        r = Lanes()
        r.deltas[0], r.flags[2] = None, None
        assert list(r.deltas) == [None, 0] and list(r.flags) == [False, False, None]
        assert r.words() == (0, (0x1F << 80) | (1 << 98))
        assert Lanes.from_words(3 << 90).ops[0] is None  # a code that names no enumerator

    def test_nested_views_write_into_the_record(self):
        r = Lanes()
        r.headers[1].tag = 5
        r.grid[1][2] = 3
        r.nibbles[1].as_signed = -1
        assert r.words() == ((5 << 68) | (3 << (20 + 6 + 4)) | (0xF << 4), 0)
        assert r.grid == [[0, 0, 0], [0, 0, 3]] and str(r.grid[1]) == "[0, 0, 3]"
        assert Lanes.parse(str(r)) == r and t.rotated(r) == Lanes(lanes=[1, 1, 1, 1], headers=r.headers, grid=r.grid,
                                                                  nibbles=r.nibbles)

    @pytest.mark.parametrize(
        "assign, error, match",
        [
            (lambda r: setattr(r, "lanes", [1, 2, 3]), ValueError, r"Lanes.lanes: expected a sequence of 4 elements"),
            (lambda r: setattr(r, "lanes", 5), TypeError, r"Lanes.lanes: expected a sequence of 4"),
            (lambda r: setattr(r, "lanes", "abcd"), TypeError, r"Lanes.lanes"),
            (lambda r: setattr(r, "lanes", [1, 2, 256, 4]), ValueError, r"Lanes.lanes\[2\]: expected an int from 0"),
            (lambda r: setattr(r, "grid", [[0, 0, 0], [0, 0]]), ValueError, r"Lanes.grid\[1\]"),
            (lambda r: r.lanes.__setitem__(4, 1), IndexError, r"Lanes.lanes: expected an index from -4 to 3, got 4"),
            (lambda r: r.lanes.__getitem__(-5), IndexError, r"got -5"),
            (lambda r: r.lanes.__getitem__("0"), TypeError, r"an int index or a slice"),
            (lambda r: r.lanes.__setitem__(slice(0, 2), [1]), ValueError, r"sequence of 2 elements for the slice"),
            (lambda r: r.lanes.__setitem__(slice(0, 2), [1, -1]), ValueError, r"Lanes.lanes\[1\]"),
            (lambda r: r.flags.__setitem__(0, 1), TypeError, r"Lanes.flags\[0\]"),
        ],
    )
    def test_wrong_lengths_indices_and_elements_are_refused_changing_nothing(self, assign, error, match):
        r = Lanes(lanes=[7, 7, 7, 7])
        with pytest.raises(error, match=match):
            assign(r)
        assert r == Lanes(lanes=[7, 7, 7, 7])

    def test_packed_word_reads_and_replaces_one_element(self):
        p = Lanes.Packed(Lanes(lanes=[1, 2, 3, 4]))
        assert p.lanes == [1, 2, 3, 4] and p.lanes[-1] == 4
        p.lanes[2] = None
        p.deltas[1] = -16
        p.headers[0] = Header(valid=True)
        assert p.words() == (
            lanes_word(0, 1) | lanes_word(1, 2) | lanes_word(3, 4) | (0x10 << 85) | (1 << 55),
            lanes_word(2, 0xFF),
        )
        p.lanes = [5, 6, 7, 8]
        assert p.unpack().lanes == [5, 6, 7, 8]
        copy_of_element = p.headers[0]  # a value decoded from the word: writing it leaves the word
        copy_of_element.tag = 3
        assert p.headers[0].tag == 0
        with pytest.raises(ValueError, match=r"Lanes.deltas\[0\]"):
            p.deltas[0] = 16


class TestUnions:
    # Word = Union<Pair, Signed<12>, BitVector<12>>; Pair: hi 11..8, lo 7..0.
    def test_alternatives_decode_the_same_bits(self):
        w = Word(Pair(hi=1, lo=-1))
        assert Word.alternatives == ("as_Pair", "as_signed", "as_bits") and Word.width == 12
        assert (w.as_Pair, w.as_signed, w.as_bits, w.bits) == (Pair(hi=1, lo=-1), 0x1FF, 0x1FF, 0x1FF)
        w.as_signed = -2
        assert w.words() == (0xFFE, 0) and w.as_Pair == Pair(hi=0xF, lo=-2)
        x = Word.from_words(0x123, 0x00F)
        assert x.as_signed is None and x.as_Pair.lo is None and x.as_Pair.hi == 1 and str(x) == "12'b0001_0010_xxxx"

    @pytest.mark.parametrize(
        "value, bits",
        [
            (Pair(hi=2, lo=3), 0x203),
            (-1, 0xFFF),  # only Signed<12> takes it
            (4095, 0xFFF),  # only BitVector<12>
            (5, 5),  # both, with the same bits
            ("12'b0000_0000_0111", 7),
            (Word(as_bits=9), 9),
        ],
    )
    def test_built_from_any_alternative(self, value, bits):
        assert Word(value).words() == (bits, 0) and Word(value) == Word.from_words(bits)

    @pytest.mark.parametrize(
        "make, match",
        [
            (lambda: Word(4096), r"Word: expected a value of an alternative \(Pair, Signed12, BitVector12\), a Word"),
            (lambda: Word(True), r"a value of an alternative"),
            (lambda: Word(1, as_bits=2), r"one value or one alternative"),
            (lambda: Word(as_signed=2048), r"Word.as_signed: expected an int from -2048 to 2047"),
            (lambda: Word(as_Pair=5), r"Word.as_Pair"),
        ],
    )
    def test_values_no_alternative_takes_are_refused(self, make, match):
        with pytest.raises((TypeError, ValueError), match=match):
            make()

    def test_union_member_is_a_view_and_takes_alternatives(self):
        r = Lanes(word=Pair(hi=3))
        assert r.word.as_Pair.hi == 3 and r.words() == (0x300 << 8, 0)
        r.word.as_signed = -1
        assert r.words() == (0xFFF << 8, 0)
        r.word = None
        assert r.words() == (0, 0xFFF << 8) and r.word.as_bits is not None
        r.nibbles = [-8, 15]
        assert [n.as_bits for n in r.nibbles] == [8, 15] and r.nibbles[0].as_signed == -8
        assert Lanes.Packed(r).word == r.word and hash(Word(3)) == hash(Word(as_bits=3)) and Word(3) != 3


@pytest.fixture(scope="module")
def stub():
    """The type stub the build writes beside the module (tolvane_add_python_module's STUB)."""
    return pathlib.Path(t.__file__).with_name("tolvane_records.pyi").read_text()


class TestStub:
    def test_names_every_class_and_member(self, stub):
        classes = {node.name: node for node in ast.walk(ast.parse(stub)) if isinstance(node, ast.ClassDef)}

        def defined(cls):
            return {n.name for n in cls.body if isinstance(n, ast.FunctionDef)}

        bound = [name for name, value in vars(t).items() if isinstance(value, type)]
        assert set(bound) <= set(classes)
        assert {"Lanes", "Word", "Array2_Header", "Union_Signed4_BitVector4"} <= set(bound)
        for record in (Header, Instr, Wide, Pair, Lanes):
            members = {name for name, _, _ in record.fields if hasattr(record(), name)}
            packed = next(n for n in classes[record.__name__].body if isinstance(n, ast.ClassDef))
            assert members <= defined(classes[record.__name__]) and members <= defined(packed)
        assert set(Word.alternatives) | {"bits"} <= defined(classes["Word"])

    # Each line of BAD is one mistake the checker must report, on that line.
    GOOD = """
        from tolvane_records import Header, Lanes, Op, Pair, Word
        h = Header(valid=True, kind=-3, tag="6'b1x_0000")
        h.payload = None
        kind: int | None = h.kind
        r = Lanes(lanes=[1, 2, 3, 4], word=Pair(hi=1), ops=[Op.load, "store"])
        r.lanes[3] = 0x7F
        r.headers[0].tag = 5
        first: Header = r.headers[0]
        r.word.as_signed = -1
        value, mask = r.words()
        Lanes.Packed(r).lanes[0] = 1
        w: Word = Word(Pair(lo=-1))
        """
    BAD = """
        h.kind = "3"
        r.lanes[0] = 1.5
        Word(as_Pair=5)
        tag: int = h.tag
        Header(nope=1)
        r.word = [1]
        """

    def test_type_checks(self, stub, tmp_path):
        mypy = pytest.importorskip("mypy.api")
        (tmp_path / "tolvane_records.pyi").write_text(stub)
        good, bad = textwrap.dedent(self.GOOD).lstrip(), textwrap.dedent(self.BAD).lstrip()
        (tmp_path / "use.py").write_text(good + bad)
        out, _, _ = mypy.run(["--strict", "--ignore-missing-imports", "--no-incremental",
                              "--cache-dir", str(tmp_path / "cache"), str(tmp_path / "use.py")])
        lines = {int(line.split(":")[1]) for line in out.splitlines() if ": error:" in line}
        first_bad = good.count("\n") + 1
        assert lines == set(range(first_bad, first_bad + bad.count("\n"))), out


def test_vector_with_unknown_bits_reads_as_text_without_cocotb():
    # A fresh interpreter in which cocotb cannot be imported.
    program = (
        "import sys; sys.modules['cocotb'] = None\n"
        "import tolvane_records as t\n"
        "h = t.Header.from_words(0b101000 << 12, 0b000110 << 12)\n"
        "print(repr(h.tag))\n"
        "h.tag = \"6'b1x_0000\"\n"
        "print(h.words())\n"
    )
    out = subprocess.run([sys.executable, "-c", program], capture_output=True, text=True, check=True).stdout
    assert out.splitlines() == ["\"6'b10_1xx0\"", str((0b100000 << 12, 0b010000 << 12))]


@pytest.fixture
def LA():
    """cocotb's LogicArray; the test is skipped where cocotb cannot be imported."""
    return pytest.importorskip("cocotb.types").LogicArray


class TestLogicArray:
    def test_round_trip_most_significant_first(self, LA):
        h = Header(**SAMPLE)
        la = h.to_logic_array()
        assert isinstance(la, LA) and len(la) == 24
        assert str(la) == format(SAMPLE_WORD, "024b")
        assert Header.from_logic_array(la) == h
        assert str(Header(tag=None).to_logic_array()) == "0" * 6 + "X" * 6 + "0" * 12

    def test_bits_beyond_the_first_word(self, LA):
        value = (0xABCDEF << 100) | (0x1234 << 40) | 1
        w = Wide.from_words(value, (1 << 120) | (1 << 3))
        text = str(w.to_logic_array())
        assert len(text) == 135 and text[134 - 120] == "X" and text.count("X") == 1 + 64  # big is undefined
        assert text[134 - 100 :].replace("X", "0") == format(value & ~((1 << 65) - 2) & ((1 << 101) - 1), "0101b")
        assert Wide.from_logic_array(LA(text)) == w

    @pytest.mark.parametrize("unknown", "XZUW-xz")
    def test_every_non_binary_value_is_an_unknown_bit(self, LA, unknown):
        text = format(SAMPLE_WORD, "024b")
        text = text[:10] + unknown + text[11:]  # bit 13, in tag
        h = Header.from_logic_array(LA(text))
        assert str(h.tag) == "1011X1" and h.words()[1] == 1 << 13

    def test_weak_values_are_known_bits(self, LA):
        text = format(SAMPLE_WORD, "024b").replace("1", "H", 3).replace("0", "L", 3)
        assert Header.from_logic_array(LA(text)) == Header(**SAMPLE)

    def test_width_must_match(self, LA):
        with pytest.raises(ValueError, match="24 bits"):
            Header.from_logic_array(LA("0" * 23))
        with pytest.raises(ValueError, match="6 bits"):
            Header().tag = LA("0" * 5)

    def test_members_take_logic_arrays_of_their_width(self, LA):
        h = Header()
        h.kind, h.tag, h.valid = LA("101"), LA("1X0000"), LA("1")
        assert (h.kind, str(h.tag), h.valid) == (-3, "1X0000", True)
        h.kind = LA("1Z1")
        assert h.kind is None
        p = Instr.from_logic_array(LA("101" + format(SAMPLE_WORD, "024b") + "0011"))
        assert (p.op, p.header, p.reg) == (Op.branch, Header(**SAMPLE), 3)
        word = Header.Packed.from_logic_array(Header(**SAMPLE).to_logic_array())
        assert word.to_logic_array() == Header(**SAMPLE).to_logic_array()

    def test_arrays_and_unions_cross_as_their_bits(self, LA):
        r = Lanes()
        r.lanes = LA("00000001" "00000010" "00000011" "0000010X")  # element 3 first
        assert list(r.lanes)[1:] == [3, 2, 1] and str(r.lanes[0]) == "0000010X"
        r.word = LA("1111" "0000001Z")
        assert r.word.as_Pair.hi == 0xF and r.word.as_Pair.lo is None
        assert Lanes.from_logic_array(r.to_logic_array()) == r
        assert str(Word(-1).to_logic_array()) == "1" * 12 and Word.from_logic_array(LA("0" * 11 + "1")) == Word(1)
        with pytest.raises(ValueError, match="32 bits"):
            r.lanes = LA("0" * 31)
