/*
 * Builds a folder's table of file heads and reads it back for lookup by name. The writer gathers
 * the whole image in memory, then puts it in place through a temporary file and a rename. The
 * reader parses into a local list and takes over image and list only after the last check, so a
 * refusal leaves the table empty. It sorts the entries itself, since the lookup is a binary
 * search. Names and heads point into the kept image.
 */
#include "sys/ResourceHeadTable.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace sys
{

namespace
{

constexpr char MAGIC[4] = { 'R', 'H', 'D', '1' };
constexpr std::size_t MAX_NAME_LEN = 255;

// Bounds-checked little-endian reads; every read past the end fails.
class LeReader
{
public:
	LeReader(std::uint8_t const* data_ptr, std::int64_t len) : _ptr(data_ptr), _left(std::max(len, std::int64_t(0))) {}

	bool take(std::uint64_t& val, int nbr_bytes)
	{
		if (_left < nbr_bytes)
		{
			return false;
		}
		val = 0;
		for (int i = nbr_bytes - 1; i >= 0; --i)
		{
			// The highest byte goes in first: the bytes 2C 01 give 1, then 256 + 44 = 300.
			val = (val << 8) | _ptr[i];
		}
		skip(nbr_bytes);
		return true;
	}
	std::uint8_t const* take_bytes(std::int64_t nbr_bytes)
	{
		if (nbr_bytes < 0 || _left < nbr_bytes)
		{
			return nullptr;
		}
		std::uint8_t const* const ptr = _ptr;
		skip(nbr_bytes);
		return ptr;
	}
	std::int64_t left() const { return _left; }

private:
	void skip(std::int64_t n)
	{
		_ptr += n;
		_left -= n;
	}

	std::uint8_t const* _ptr;
	std::int64_t _left;
};

void put_le(std::string& out, std::uint64_t val, int nbr_bytes)
{
	for (int i = 0; i < nbr_bytes; ++i)
	{
		out += char((val >> (8 * i)) & 0xFF);
	}
}

bool is_plain_name(std::string_view name)
{
	// A slash, "." or ".." would name something other than a file directly in the folder.
	return    ! name.empty() && name.size() <= MAX_NAME_LEN && name != "." && name != ".."
	       && name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

bool ResourceHeadTable::read(std::vector<std::uint8_t>&& image)
{
	_image.clear();
	_item_arr.clear();
	LeReader in(image.data(), std::int64_t(image.size()));
	std::uint8_t const* const magic_ptr = in.take_bytes(sizeof(MAGIC));
	std::uint64_t count = 0;
	if (magic_ptr == nullptr || std::memcmp(magic_ptr, MAGIC, sizeof(MAGIC)) != 0 || ! in.take(count, 4))
	{
		return false;
	}
	// Each entry takes 13 bytes at least: a count beyond that is damage.
	std::vector<Item> item_arr;
	// 13 is 2 + 8 + 2 plus a name of one byte. With 100 bytes left, room is reserved for 7 entries
	// at most, whatever the count claims.
	item_arr.reserve(std::size_t(std::min<std::uint64_t>(count, std::uint64_t(in.left() / 13))));
	for (std::uint64_t i = 0; i < count; ++i)
	{
		std::uint64_t name_len = 0;
		std::uint64_t file_size = 0;
		std::uint64_t head_len = 0;
		std::uint8_t const* name_ptr = nullptr;
		std::uint8_t const* head_ptr = nullptr;
		// A size above INT64_MAX would turn negative in the entry. An empty head still gets a
		// non-null pointer, so null means the image ran out.
		if (   ! in.take(name_len, 2) || (name_ptr = in.take_bytes(std::int64_t(name_len))) == nullptr
		    || ! in.take(file_size, 8) || file_size > std::uint64_t(INT64_MAX)
		    || ! in.take(head_len, 2) || head_len > std::uint64_t(MAX_HEAD_LEN) || head_len > file_size
		    || (head_ptr = in.take_bytes(std::int64_t(head_len))) == nullptr)
		{
			return false;
		}
		std::string_view const name(reinterpret_cast<char const*>(name_ptr), std::size_t(name_len));
		if (! is_plain_name(name))
		{
			return false;
		}
		item_arr.push_back(Item { name, Entry { std::int64_t(file_size), head_ptr, std::int64_t(head_len) } });
	}
	if (in.left() != 0)
	{
		return false;
	}
	auto const by_name = [] (Item const& a, Item const& b) { return a.name < b.name; };
	std::sort(item_arr.begin(), item_arr.end(), by_name);
	auto const same_name = [] (Item const& a, Item const& b) { return a.name == b.name; };
	// Sorting put equal names side by side, so comparing neighbours finds every duplicate.
	if (std::adjacent_find(item_arr.begin(), item_arr.end(), same_name) != item_arr.end())
	{
		return false;
	}
	// The views lead into the image's buffer, which a move keeps in place.
	_image = std::move(image);
	_item_arr = std::move(item_arr);
	return true;
}

ResourceHeadTable::Entry const* ResourceHeadTable::find(std::string_view file_name) const
{
	// The search stops at the first name not below the one sought, which may be a different name
	// or the end.
	auto const it = std::lower_bound(_item_arr.begin(), _item_arr.end(), file_name,
		[] (Item const& item, std::string_view name) { return item.name < name; });
	return (it != _item_arr.end() && it->name == file_name) ? &it->entry : nullptr;
}

int ResourceHeadTable::write_for_folder(std::string const& dir, std::int64_t head_len)
{
	namespace fs = std::filesystem;
	head_len = std::clamp(head_len, std::int64_t(0), MAX_HEAD_LEN);
	std::error_code ec;
	std::vector<fs::path> path_arr;
	for (fs::directory_iterator it(dir, ec), end; ! ec && it != end; it.increment(ec))
	{
		// Hidden files, the table's own temporary among them, are not resources.
		std::string const name = it->path().filename().string();
		if (it->is_regular_file() && name != FILE_NAME && name[0] != '.')
		{
			path_arr.push_back(it->path());
		}
	}
	if (ec)
	{
		return -1;
	}
	// Directory order is unspecified; sorting makes the image independent of it.
	std::sort(path_arr.begin(), path_arr.end());
	std::string image(MAGIC, sizeof(MAGIC));
	put_le(image, path_arr.size(), 4);
	for (fs::path const& path : path_arr)
	{
		std::string const name = path.filename().string();
		std::ifstream file(path, std::ios::binary);
		const auto file_size = fs::file_size(path, ec);
		if (! is_plain_name(name) || ! file || ec)
		{
			return -1;
		}
		// With head_len at 64, a file of 10 bytes gives a head of 10 and a longer one 64; the
		// clamp above keeps the length within its two bytes.
		std::string head(std::size_t(std::min<std::uintmax_t>(file_size, std::uintmax_t(head_len))), '\0');
		// A file that shrank after its size was taken fails here.
		if (! file.read(head.data(), std::streamsize(head.size())))
		{
			return -1;
		}
		put_le(image, name.size(), 2);
		image += name;
		put_le(image, file_size, 8);
		put_le(image, head.size(), 2);
		image += head;
	}
	fs::path const target = fs::path(dir) / FILE_NAME;
	fs::path const tmp = fs::path(dir) / (std::string(".") + FILE_NAME + ".tmp");
	{
		std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
		out.write(image.data(), std::streamsize(image.size()));
		// Closing flushes, so the check below also sees a failed last write.
		out.close();
		if (! out)
		{
			fs::remove(tmp, ec);
			return -1;
		}
	}
	// Both paths lie in the same folder, so the rename replaces the old table in one step.
	fs::rename(tmp, target, ec);
	if (ec)
	{
		fs::remove(tmp, ec);
		return -1;
	}
	return 0;
}

}  // namespace sys
