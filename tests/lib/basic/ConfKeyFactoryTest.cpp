/*
 * Tests the writing of a key tree as text and the reading of such text through a lexer and a
 * parser. Writer tests build a tree, compare the exact bytes or the error code, and often feed the
 * text back to the reader; reader tests start from text. The rule that joins them is that a
 * written text reads back with the same names and values, and that what cannot do so is refused.
 * Most reads go through one shared factory that remembers its last error, so the order of calls on
 * it matters.
 */
#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyFactory.h"
#include "basic/ConfKeyMulti.h"

#include "support/Mutator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

using namespace basic;

namespace
{

std::string write(ConfKeyStreamInterface const& obj)
{
	std::string str;
	EXPECT_EQ(0, obj.write_to_string(str));
	return str;
}

// A list of the numbers 0 to n - 1 as strings; for n = 0 it is empty.
ConfKeyContentMulti make_list(int n)
{
	ConfKeyContentMulti list;
	for (int i = 0; i < n; ++i)
	{
		list.push_back(ConfKeyContentString(std::to_string(i)));
	}
	return list;
}

// Key and error are kept apart because a read can give both: "x = 1 y" yields the key x and the
// error -1015.
struct ReadResult
{
	std::unique_ptr<ConfKeyInterface> key;
	int err;
};

// The error belongs to the factory's last call, so it is fetched right after create_key(). The
// caller owns the key that create_key() returns.
ReadResult read(std::string const& text)
{
	ConfKeyFactory& f = ConfKeyFactory::get_instance();
	ReadResult r;
	r.key.reset(f.create_key(text));
	r.err = f.get_last_error();
	return r;
}

}  // namespace

// Fixes the layout: three spaces for each level, a value's comment after a tab on its line, a
// block's comment on a line above it, a short list on one line, and no line feed at the end.
TEST(ConfKeyWriter, the_ten_line_example_is_byte_exact_and_reads_back)
{
	ConfKeyMulti root("Default");
	root.push_back(ConfKeyData("version", "1"));
	ConfKeyData gain("gain", "0.5");
	gain.set_comment("default level");
	root.push_back(gain);
	ConfKeyMulti midi("midi");
	midi.set_comment("MIDI setup");
	ConfKeyContentMulti channels;
	for (char const* c : { "1", "2", "3" })
	{
		channels.push_back(ConfKeyContentString(c));
	}
	midi.push_back(ConfKeyData("channels", channels));
	root.push_back(midi);

	const std::string expected =
		"Default =\n"
		"{\n"
		"   version = 1\n"
		"   gain = 0.5\t// default level\n"
		"   // MIDI setup\n"
		"   midi =\n"
		"   {\n"
		"      channels = { 1 2 3 }\n"
		"   }\n"
		"}";
	EXPECT_EQ(expected, write(root));

	std::ostringstream os;
	os << root;
	EXPECT_EQ(expected, os.str());

	ReadResult r = read(expected);
	ASSERT_EQ(0, r.err);
	auto const* back = dynamic_cast<ConfKeyMulti const*>(r.key.get());
	ASSERT_NE(nullptr, back);
	EXPECT_EQ("Default", back->get_name());
	EXPECT_EQ("0.5", back->get_key_str("gain"));
	// The path goes through the block "midi" to its key. A wrong kind makes this reference cast
	// throw, which fails the test.
	auto const& ch = dynamic_cast<ConfKeyData const&>(back->use_key("midi/channels"));
	auto const* list = dynamic_cast<ConfKeyContentMulti const*>(ch.use_content());
	ASSERT_NE(nullptr, list);
	EXPECT_EQ(3, list->get_nbr_contents());
	// Comments are not read back.
	EXPECT_EQ("", back->use_key("gain").get_comment());
}

// A text is quoted when it is empty or holds something the reader would act on. A single slash is
// harmless, two would start a comment. Quotes inside are doubled, so a lone quote is written as
// four: one to open, two for the character, one to close.
TEST(ConfKeyWriter, quoting_of_values)
{
	struct Case { char const* text; char const* written; };
	const Case cases[] = {
		{ "a b", "k = \"a b\"" },
		{ "a,b", "k = \"a,b\"" },
		{ "a\tb", "k = \"a\tb\"" },
		{ "a=b", "k = \"a=b\"" },
		{ "a{b}", "k = \"a{b}\"" },
		{ "a//b", "k = \"a//b\"" },
		{ "a/b", "k = a/b" },
		{ "say \"hi\"", "k = \"say \"\"hi\"\"\"" },
		{ "\"", "k = \"\"\"\"" },
		{ "a\rb", "k = \"a\rb\"" },
		{ "a\vb", "k = \"a\vb\"" },
		{ "", "k = \"\"" },
		{ "plain", "k = plain" },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.written, write(ConfKeyData("k", c.text))) << c.text;
	}
	ReadResult r = read("k = \"\"");
	ASSERT_EQ(0, r.err);
	EXPECT_EQ("", static_cast<ConfKeyContentString const*>(static_cast<ConfKeyData&>(*r.key).use_content())->get_text());
	r = read(write(ConfKeyData("k", "a, b")));
	EXPECT_EQ("a, b", static_cast<ConfKeyContentString const*>(static_cast<ConfKeyData&>(*r.key).use_content())->get_text());
}

// Every text the reader can give a meaning to is quoted and comes back as it
// was; what no quoting carries is refused with nothing promised of the text.
TEST(ConfKeyWriter, texts_holding_reader_syntax_read_back_unchanged)
{
	char const* const texts[] = {
		"a//b", "a=b", "{x", "}x", "a\"b", "\"", "\"\"", "x \"y\" z", "a\rb", "a\bb", "a\vb",
		"//", "=x", "a,b", "\x01\x7f\xff", "",
	};
	for (char const* t : texts)
	{
		SCOPED_TRACE(t);
		// Names hold no path delimiter and are never empty.
		const bool name_flag = t[0] != '\0' && ConfKeyInterface::check_name(t);
		// Each text is tried as block name, key name, value and list item. Texts that cannot be
		// names, such as "//" or the empty one, use "r" and "v" for the names instead.
		ConfKeyMulti root(name_flag ? t : "r");
		root.push_back(ConfKeyData(name_flag ? t : "v", t));
		ConfKeyContentMulti list;
		list.push_back(ConfKeyContentString(t));
		list.push_back(ConfKeyContentString(t));
		root.push_back(ConfKeyData("l", list));

		std::string text;
		ASSERT_EQ(0, root.write_to_string(text));
		ReadResult r = read(text);
		ASSERT_EQ(0, r.err) << text;
		auto const& back = dynamic_cast<ConfKeyMulti const&>(*r.key);
		EXPECT_EQ(root.get_name(), back.get_name());
		ASSERT_EQ(2, back.get_nbr_keys());
		auto const& v = dynamic_cast<ConfKeyData const&>(back[0]);
		EXPECT_EQ(root[0].get_name(), v.get_name());
		EXPECT_EQ(t, dynamic_cast<ConfKeyContentString const&>(*v.use_content()).get_text());
		auto const& l = dynamic_cast<ConfKeyContentMulti const&>(*dynamic_cast<ConfKeyData const&>(back[1]).use_content());
		ASSERT_EQ(2, l.get_nbr_contents());
		EXPECT_EQ(t, dynamic_cast<ConfKeyContentString const&>(l[1]).get_text());
	}
}

// Quoting does not help here: a line feed ends a quoted text, and a lone "=" or brace is taken as
// syntax. The writer must return an error instead of text that reads back as something else.
TEST(ConfKeyWriter, what_cannot_be_read_back_is_refused)
{
	auto list = [](std::vector<char const*> items)
	{
		ConfKeyContentMulti l;
		for (char const* i : items)
		{
			l.push_back(ConfKeyContentString(i));
		}
		return l;
	};
	ConfKeyContentMulti nested;
	// Written as { { = a } }, this has "=" as the second item after the outer brace, just where a
	// block has it after its first key name.
	nested.push_back(list({ "=", "a" }));

	std::vector<std::pair<char const*, ConfKeyData>> cases;
	cases.emplace_back("line feed", ConfKeyData("k", "a\nb"));
	// The explicit length keeps the NUL inside the string; without it the text would end at "a".
	cases.emplace_back("NUL", ConfKeyData("k", std::string("a\0b", 3)));
	cases.emplace_back("NUL in a name", ConfKeyData(std::string("k\0", 2), std::string("1")));
	cases.emplace_back("name =", ConfKeyData("=", "1"));
	cases.emplace_back("value =", ConfKeyData("k", "="));
	cases.emplace_back("value {", ConfKeyData("k", "{"));
	cases.emplace_back("item {", ConfKeyData("k", list({ "a", "{" })));
	cases.emplace_back("item }", ConfKeyData("k", list({ "}" })));
	cases.emplace_back("list read as a block", ConfKeyData("k", list({ "a", "=", "b" })));
	cases.emplace_back("nested list read as a block", ConfKeyData("k", nested));
	for (auto const& c : cases)
	{
		std::string text;
		EXPECT_EQ(ConfKeyStreamInterface::Err_NOT_REPRESENTABLE, c.second.write_to_string(text)) << c.first;
		// The same key inside a block must be refused as well, so the error has to travel up from
		// the nested key.
		ConfKeyMulti root("r");
		root.push_back(c.second);
		EXPECT_EQ(ConfKeyStreamInterface::Err_NOT_REPRESENTABLE, root.write_to_string(text)) << c.first;
	}

	// A name "}" closes a block but stands alone at the top; "=" elsewhere
	// in a list and "}" as a value are plain strings.
	ConfKeyMulti root("r");
	root.push_back(ConfKeyData("}", "1"));
	std::string text;
	EXPECT_EQ(ConfKeyStreamInterface::Err_NOT_REPRESENTABLE, root.write_to_string(text));
	for (ConfKeyData const& ok : { ConfKeyData("}", "1"), ConfKeyData("k", "}"), ConfKeyData("k", list({ "=", "a" })) })
	{
		text.clear();
		ASSERT_EQ(0, ok.write_to_string(text));
		ReadResult r = read(text);
		ASSERT_EQ(0, r.err) << text;
		std::string again;
		ASSERT_EQ(0, r.key->write_to_string(again));
		// Writing what was read must give the same text again, which also shows that these odd
		// strings kept their meaning.
		EXPECT_EQ(text, again);
	}
}

// Seven items are the most that stay on one line; from eight on, each item gets its own.
TEST(ConfKeyWriter, lists_break_lines_above_seven_items)
{
	EXPECT_EQ("k = { }", write(ConfKeyData("k", make_list(0))));
	EXPECT_EQ("k = { 0 1 2 3 4 5 6 }", write(ConfKeyData("k", make_list(7))));
	const std::string eight = write(ConfKeyData("k", make_list(8)));
	EXPECT_EQ("k = {\n   0\n   1\n   2\n   3\n   4\n   5\n   6\n   7\n}", eight);
}

// A key without a name is answered with an exception, unlike the texts above, which give an error
// code.
TEST(ConfKeyWriter, anonymous_key_throws)
{
	ConfKeyMulti root("r");
	root.push_back(ConfKeyData());
	std::string str;
	EXPECT_THROW(root.write_to_string(str), std::runtime_error);
}

// A key and an error do not exclude each other: "x = { y = }" keeps the outer key and reports
// -1019. Nor does null mean failure: an empty text, or one of comments only, gives null with error
// 0.
TEST(ConfKeyFactory, reads_keys_and_reports_errors)
{
	struct Case { char const* text; bool has_key; int err; };
	const Case cases[] = {
		{ "x = 1", true, 0 },
		{ "x = 1 y", true, -1015 },
		{ "x =", false, -1015 },
		{ "x = { }", true, 0 },
		{ "x = { y = 1 }", true, 0 },
		{ "x = { { a b } c }", true, 0 },
		{ "x = { y = 1", false, -1020 },
		{ "x = { y = }", true, -1019 },
		{ "x = \"a\ny = 2", false, -1020 },
		{ "x = 1 }", false, -1020 },
		{ "", false, 0 },
		{ "// only a comment\n\n", false, 0 },
		{ "= = 1", false, -1015 },
		{ "x = { a b", false, -1020 },
		{ "x = { a", false, -1020 },
	};
	for (auto const& c : cases)
	{
		ReadResult r = read(c.text);
		EXPECT_EQ(c.has_key, r.key != nullptr) << c.text;
		EXPECT_EQ(c.err, r.err) << c.text;
	}
}

// What follows the brace decides the kind. Nothing, or items, makes a key with a list; a name
// followed by "=" makes a block of keys. Lists may hold strings and lists side by side.
TEST(ConfKeyFactory, recognises_the_kinds_of_keys_and_contents)
{
	ReadResult r = read("x = { }");
	auto* d = dynamic_cast<ConfKeyData*>(r.key.get());
	ASSERT_NE(nullptr, d);
	EXPECT_EQ(0, dynamic_cast<ConfKeyContentMulti&>(*d->use_content()).get_nbr_contents());

	r = read("x = { y = 1 }");
	auto* m = dynamic_cast<ConfKeyMulti*>(r.key.get());
	ASSERT_NE(nullptr, m);
	EXPECT_EQ("1", m->get_key_str("y"));

	r = read("x = { { a b } c }");
	d = dynamic_cast<ConfKeyData*>(r.key.get());
	ASSERT_NE(nullptr, d);
	auto& list = dynamic_cast<ConfKeyContentMulti&>(*d->use_content());
	ASSERT_EQ(2, list.get_nbr_contents());
	EXPECT_EQ(2, dynamic_cast<ConfKeyContentMulti&>(list[0]).get_nbr_contents());
	EXPECT_EQ("c", dynamic_cast<ConfKeyContentString&>(list[1]).get_text());
}

TEST(ConfKeyFactory, comments_carriage_returns_and_quotes)
{
	// Without quotes, "//" starts a comment even in the middle of a word, so only "a" is left.
	// Inside quotes, as further below, it is plain text.
	ReadResult r = read("x = a//b");
	EXPECT_EQ("a", dynamic_cast<ConfKeyContentString&>(*static_cast<ConfKeyData&>(*r.key).use_content()).get_text());

	r = read("r =\r\n{\r\n   a = 1\r\n   b = \"two words\"\r\n}\r\n");
	ASSERT_EQ(0, r.err);
	auto& m = dynamic_cast<ConfKeyMulti&>(*r.key);
	EXPECT_EQ("1", m.get_key_str("a"));
	EXPECT_EQ("two words", m.get_key_str("b"));

	r = read("x = \"a//b{}\"");
	EXPECT_EQ("a//b{}", dynamic_cast<ConfKeyContentString&>(*static_cast<ConfKeyData&>(*r.key).use_content()).get_text());

	// Two quotes in a row inside quotes stand for one.
	r = read("x = \"a\"\"b\"");
	EXPECT_EQ("a\"b", dynamic_cast<ConfKeyContentString&>(*static_cast<ConfKeyData&>(*r.key).use_content()).get_text());
	// Two quotes are an empty text; four are a text of one quote, the middle pair standing for the
	// character.
	r = read("x = { \"\" \"\"\"\" }");
	auto& l = dynamic_cast<ConfKeyContentMulti&>(*static_cast<ConfKeyData&>(*r.key).use_content());
	ASSERT_EQ(2, l.get_nbr_contents());
	EXPECT_EQ("", dynamic_cast<ConfKeyContentString&>(l[0]).get_text());
	EXPECT_EQ("\"", dynamic_cast<ConfKeyContentString&>(l[1]).get_text());
}

// After an exception, the last error is still that of the call before: the -1015 comes from "x =",
// not from the bad name. A caller must catch the exception and not rely on the code.
TEST(ConfKeyFactory, invalid_key_name_throws_and_keeps_the_last_error)
{
	ConfKeyFactory& f = ConfKeyFactory::get_instance();
	delete f.create_key("x =");
	EXPECT_EQ(-1015, f.get_last_error());
	EXPECT_THROW(f.create_key("a/b = 1"), std::runtime_error);
	EXPECT_EQ(-1015, f.get_last_error());
}

// Uses its own factory, so these calls leave the shared one alone. These codes come from the lexer
// itself; create_key() reports such texts as -1020.
TEST(ConfKeyFactory, lexer_codes)
{
	ConfKeyFactory f;
	EXPECT_EQ(-1021, f.read_lexemes("x = \"open\n"));
	// The braces balance in number, but one closes before any has been opened.
	EXPECT_EQ(-1022, f.read_lexemes("x = } {"));
	EXPECT_EQ(-1023, f.read_lexemes("x = {\n\"open"));
	EXPECT_EQ(0, f.read_lexemes("a=b{c}"));
	// Braces and "=" split the text even without spaces around them.
	const std::vector<std::string> expected = { "a", "=", "b", "{", "c", "}" };
	EXPECT_EQ(expected, f.get_lexemes());
}

// Every brace level is one more recursion of the reader and one more copy of
// everything beneath it, so a file of nothing but braces must be refused by
// the lexer instead of exhausting the stack.
TEST(ConfKeyFactory, braces_nested_beyond_any_settings_file_are_refused)
{
	// For a depth of 2 this gives "x = {{}}".
	auto nested = [](long depth)
	{
		return "x = " + std::string(size_t(depth), '{') + std::string(size_t(depth), '}');
	};

	// The limit itself is still allowed; one level more is refused below.
	ReadResult r = read(nested(ConfKeyFactory::MAX_NESTING));
	EXPECT_EQ(0, r.err);
	EXPECT_NE(nullptr, r.key);

	ConfKeyFactory f;
	EXPECT_EQ(-1023, f.read_lexemes(nested(ConfKeyFactory::MAX_NESTING + 1)));
	for (long depth : { ConfKeyFactory::MAX_NESTING + 1, 200000L })
	{
		r = read(nested(depth));
		EXPECT_EQ(nullptr, r.key) << depth;
		EXPECT_EQ(-1020, r.err) << depth;
	}
	// Here the braces are never closed, so the refusal must not depend on a balanced text.
	r = read("a = {\n" + std::string(200000, '{') + "\nb = 1");
	EXPECT_EQ(-1020, r.err);
}

// A few thousand random edits of a settings text, made of the characters the
// reader gives a meaning to: each read ends with a key or null, one of the
// reader's codes, or the exception for a bad key name, and never crashes.
TEST(ConfKeyFactory, damaged_texts_read_or_fail_cleanly)
{
	const std::string good =
		"Default =\n{\n   version = 1\n   gain = 0.5\t// level\n"
		"   midi =\n   {\n      channels = { 1 2 { 3 \"four five\" } }\n   }\n}";
	const char alphabet[] = "{}=\"/\\\n\r ax";
	// The lexer's own codes, -1021 to -1023, are left out because create_key() turns them into
	// -1020.
	const int codes[] = { 0, -1015, -1016, -1017, -1018, -1019, -1020 };

	plx_test::Mutator mutator(4321, alphabet);
	for (int iter = 0; iter < 3000; ++iter)
	{
		// Each round edits the good text afresh, so damage does not pile up over the rounds.
		const std::string text = mutator.mutate(good);
		try
		{
			ReadResult r = read(text);
			EXPECT_NE(std::end(codes), std::find(std::begin(codes), std::end(codes), r.err)) << text;
			if (r.key)
			{
				std::string out;
				// The return code is ignored: a damaged text may give a key that cannot be
				// written, and the test asks only that the attempt does not crash.
				r.key->write_to_string(out);
			}
		}
		catch (std::runtime_error const&)
		{
			// A key name holding a path delimiter.
		}
	}
}
