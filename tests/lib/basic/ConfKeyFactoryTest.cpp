#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyFactory.h"
#include "basic/ConfKeyMulti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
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

ConfKeyContentMulti make_list(int n)
{
	ConfKeyContentMulti list;
	for (int i = 0; i < n; ++i)
	{
		list.push_back(ConfKeyContentString(std::to_string(i)));
	}
	return list;
}

struct ReadResult
{
	std::unique_ptr<ConfKeyInterface> key;
	int err;
};

ReadResult read(std::string const& text)
{
	ConfKeyFactory& f = ConfKeyFactory::get_instance();
	ReadResult r;
	r.key.reset(f.create_key(text));
	r.err = f.get_last_error();
	return r;
}

}  // namespace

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
	auto const& ch = dynamic_cast<ConfKeyData const&>(back->use_key("midi/channels"));
	auto const* list = dynamic_cast<ConfKeyContentMulti const*>(ch.use_content());
	ASSERT_NE(nullptr, list);
	EXPECT_EQ(3, list->get_nbr_contents());
	// Comments are not read back.
	EXPECT_EQ("", back->use_key("gain").get_comment());
}

TEST(ConfKeyWriter, quoting_of_values)
{
	struct Case { char const* text; char const* written; };
	const Case cases[] = {
		{ "a b", "k = \"a b\"" },
		{ "a,b", "k = \"a,b\"" },
		{ "a\tb", "k = \"a\tb\"" },
		{ "a=b", "k = a=b" },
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

TEST(ConfKeyWriter, lists_break_lines_above_seven_items)
{
	EXPECT_EQ("k = { }", write(ConfKeyData("k", make_list(0))));
	EXPECT_EQ("k = { 0 1 2 3 4 5 6 }", write(ConfKeyData("k", make_list(7))));
	const std::string eight = write(ConfKeyData("k", make_list(8)));
	EXPECT_EQ("k = {\n   0\n   1\n   2\n   3\n   4\n   5\n   6\n   7\n}", eight);
}

TEST(ConfKeyWriter, anonymous_key_throws)
{
	ConfKeyMulti root("r");
	root.push_back(ConfKeyData());
	std::string str;
	EXPECT_THROW(root.write_to_string(str), std::runtime_error);
}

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
	ReadResult r = read("x = a//b");
	EXPECT_EQ("a", dynamic_cast<ConfKeyContentString&>(*static_cast<ConfKeyData&>(*r.key).use_content()).get_text());

	r = read("r =\r\n{\r\n   a = 1\r\n   b = \"two words\"\r\n}\r\n");
	ASSERT_EQ(0, r.err);
	auto& m = dynamic_cast<ConfKeyMulti&>(*r.key);
	EXPECT_EQ("1", m.get_key_str("a"));
	EXPECT_EQ("two words", m.get_key_str("b"));

	r = read("x = \"a//b{}\"");
	EXPECT_EQ("a//b{}", dynamic_cast<ConfKeyContentString&>(*static_cast<ConfKeyData&>(*r.key).use_content()).get_text());
}

TEST(ConfKeyFactory, invalid_key_name_throws_and_keeps_the_last_error)
{
	ConfKeyFactory& f = ConfKeyFactory::get_instance();
	delete f.create_key("x =");
	EXPECT_EQ(-1015, f.get_last_error());
	EXPECT_THROW(f.create_key("a/b = 1"), std::runtime_error);
	EXPECT_EQ(-1015, f.get_last_error());
}

TEST(ConfKeyFactory, lexer_codes)
{
	ConfKeyFactory f;
	EXPECT_EQ(-1021, f.read_lexemes("x = \"open\n"));
	EXPECT_EQ(-1022, f.read_lexemes("x = } {"));
	EXPECT_EQ(-1023, f.read_lexemes("x = {\n\"open"));
	EXPECT_EQ(0, f.read_lexemes("a=b{c}"));
	const std::vector<std::string> expected = { "a", "=", "b", "{", "c", "}" };
	EXPECT_EQ(expected, f.get_lexemes());
}

// Every brace level is one more recursion of the reader and one more copy of
// everything beneath it, so a file of nothing but braces must be refused by
// the lexer instead of exhausting the stack.
TEST(ConfKeyFactory, braces_nested_beyond_any_settings_file_are_refused)
{
	auto nested = [](long depth)
	{
		return "x = " + std::string(size_t(depth), '{') + std::string(size_t(depth), '}');
	};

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
	const int codes[] = { 0, -1015, -1016, -1017, -1018, -1019, -1020 };

	std::mt19937 gen(4321);
	std::uniform_int_distribution<size_t> char_dist(0, sizeof(alphabet) - 2);
	std::uniform_int_distribution<int> op_dist(0, 2);
	for (int iter = 0; iter < 3000; ++iter)
	{
		std::string text = good;
		const int nbr_edits = 1 + iter % 4;
		for (int e = 0; e < nbr_edits && !text.empty(); ++e)
		{
			const size_t pos = std::uniform_int_distribution<size_t>(0, text.size() - 1)(gen);
			switch (op_dist(gen))
			{
			case 0:  text[pos] = alphabet[char_dist(gen)]; break;
			case 1:  text.insert(pos, 1, alphabet[char_dist(gen)]); break;
			default: text.erase(pos, 1); break;
			}
		}
		try
		{
			ReadResult r = read(text);
			EXPECT_NE(std::end(codes), std::find(std::begin(codes), std::end(codes), r.err)) << text;
			if (r.key)
			{
				std::string out;
				r.key->write_to_string(out);
			}
		}
		catch (std::runtime_error const&)
		{
			// A key name holding a path delimiter.
		}
	}
}
