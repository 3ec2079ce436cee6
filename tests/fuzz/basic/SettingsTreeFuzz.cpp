#include "fuzz/Targets.h"

#include "fuzz/basic/ConfKeyCompare.h"

#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyFactory.h"
#include "basic/ConfKeyMulti.h"

#include <memory>
#include <string>

using namespace basic;

namespace plx_fuzz
{

namespace
{

constexpr int MAX_DEPTH = 5;

// Bytes as the description of a tree. A byte below 0x80 in a text picks a
// character the reader gives a meaning to (or a letter); others stand for
// themselves. Past the end every byte reads as 0, which ends every list.
class TreeReader
{
public:
	TreeReader(uint8_t const* data_ptr, size_t len) : _ptr(data_ptr), _end(data_ptr + len) {}

	std::unique_ptr<ConfKeyInterface> read_key(int depth)
	{
		std::string name = read_text();
		if (name.empty() || !ConfKeyInterface::check_name(name))
		{
			name = "k";
		}
		std::unique_ptr<ConfKeyInterface> key;
		const int kind = byte() % 3;
		if (kind == 2 && depth < MAX_DEPTH)
		{
			auto multi = std::make_unique<ConfKeyMulti>(name);
			for (int n = byte() % 5; n > 0; --n)
			{
				multi->push_back(*read_key(depth + 1));
			}
			key = std::move(multi);
		}
		else
		{
			auto content = (kind == 1) ? read_list(depth) : std::unique_ptr<ConfKeyContentInterface>(new ConfKeyContentString(read_text()));
			key = std::make_unique<ConfKeyData>(name, *content);
		}
		if (byte() % 4 == 1)
		{
			key->set_comment(read_text());
		}
		return key;
	}

private:
	uint8_t byte() { return (_ptr < _end) ? *_ptr++ : 0; }

	std::string read_text()
	{
		static const char alphabet[] = { 'a', 'b', '0', ' ', ',', '=', '{', '}', '"', '/', '\\', '\t', '\r', '\n', '\b', '\v', '\0', '#' };
		std::string text;
		for (int n = byte() % 12; n > 0; --n)
		{
			const uint8_t b = byte();
			text += (b < 0x80) ? alphabet[b % sizeof(alphabet)] : char(b);
		}
		return text;
	}

	std::unique_ptr<ConfKeyContentInterface> read_list(int depth)
	{
		auto list = std::make_unique<ConfKeyContentMulti>();
		for (int n = byte() % 10; n > 0; --n)
		{
			if (byte() % 2 == 1 && depth < MAX_DEPTH)
			{
				list->push_back(*read_list(depth + 1));
			}
			else
			{
				list->push_back(ConfKeyContentString(read_text()));
			}
		}
		return list;
	}

	uint8_t const* _ptr;
	uint8_t const* _end;
};

// Any tree the bytes describe: the writer refuses it with its code, or its
// text reads back to the same tree.
void run(uint8_t const* data_ptr, size_t len)
{
	TreeReader rd(data_ptr, len);
	const std::unique_ptr<ConfKeyInterface> key = rd.read_key(0);
	std::string text;
	const int ret = key->write_to_string(text);
	if (ret == ConfKeyInterface::Err_NOT_REPRESENTABLE)
	{
		return;
	}
	require(ret == 0, "settings tree: written or refused");
	ConfKeyFactory& factory = ConfKeyFactory::get_instance();
	std::unique_ptr<ConfKeyInterface> back(factory.create_key(text));
	require(factory.get_last_error() == 0 && back != nullptr, "settings tree: the written text reads back");
	require(is_same_key(*key, *back), "settings tree: the written text reads back to the same tree");
}

std::vector<Bytes> make_seeds()
{
	return {
		// A data key "ab" = "a b".
		{ 2, 0, 1, 0, 3, 0, 3, 1 },
		// A multi key with a data key and a list holding a nested list.
		{ 1, 0, 2, 2, 1, 1, 0, 1, 0, 0, 1, 2, 1, 3, 0, 2, 0, 1, 6, 0, 0 },
		// Texts with quotes, slashes and braces.
		{ 4, 8, 0, 9, 9, 0, 3, 8, 6, 7, 8, 0 },
	};
}

}  // namespace

Target const settings_tree { "settings_tree", &run, &make_seeds };

}  // namespace plx_fuzz
