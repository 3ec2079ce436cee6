/*
 * Owns an ordered list of child keys and resolves key paths by recursion: a level splits off the
 * first name, looks it up in its own list and passes the rest to the child found. Keys given by
 * callers are cloned on the way in, so replacing or removing a child ends the pointers and
 * references to it handed out earlier. Writing recurses likewise, with one Context shared down the
 * tree.
 */
#include "basic/ConfKeyMulti.h"

#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"

#include <stdexcept>

namespace basic
{

ConfKeyMulti::ConfKeyMulti(ConfKeyMulti const& other)
:	ConfKeyInterface(other)
,	_key_list(clone_list(other._key_list))
{
}

ConfKeyMulti& ConfKeyMulti::operator=(ConfKeyMulti const& other)
{
	if (&other != this)
	{
		// Cloned in full before the swap: a clone that throws leaves the old children in place.
		KeyList copy = clone_list(other._key_list);
		_key_list.swap(copy);
	}
	return *this;
}

void ConfKeyMulti::set_key(long index, ConfKeyInterface const& key)
{
	// The clone is made before reset() deletes the old child, so key may be that very child. index
	// is not checked.
	_key_list[index].reset(key.clone());
}

void ConfKeyMulti::remove(long index)
{
	_key_list.erase(_key_list.begin() + index);
}

void ConfKeyMulti::push_back(ConfKeyInterface const& key)
{
	std::unique_ptr<ConfKeyInterface> copy(key.clone());
	_key_list.push_back(std::move(copy));
}

// Replaces the first child of that name in its place, whatever its kind, or appends; later
// children of the same name stay.
void ConfKeyMulti::add_unique(ConfKeyInterface const& key)
{
	const long index = find_index(key.get_name(), 0);
	if (index < 0)
	{
		push_back(key);
	}
	else
	{
		set_key(index, key);
	}
}

// Skips a child of the right name but another kind: with a folder "x" at 0 and a data key "x" at
// 1, find_index_data() gives 1 where find_index() gives 0.
template <class K>
long ConfKeyMulti::find_index_of_kind(std::string const& name, long start) const
{
	for (long index = start; index < get_nbr_keys(); ++index)
	{
		ConfKeyInterface const& key = *_key_list[index];
		if (key.get_name() == name && dynamic_cast<K const*>(&key) != nullptr)
		{
			return index;
		}
	}
	return -1;
}

long ConfKeyMulti::find_index(std::string const& name, long start) const
{
	return find_index_of_kind<ConfKeyInterface>(name, start);
}

long ConfKeyMulti::find_index_data(std::string const& name, long start) const
{
	return find_index_of_kind<ConfKeyData>(name, start);
}

long ConfKeyMulti::find_index_multi(std::string const& name, long start) const
{
	return find_index_of_kind<ConfKeyMulti>(name, start);
}

long ConfKeyMulti::find_index_throw(std::string const& name) const
{
	const long index = find_index(name, 0);
	if (index < 0)
	{
		throw std::runtime_error("basic::ConfKeyMulti::find_index_throw() : Key not found.");
	}
	return index;
}

// "a/b/c" gives "a" and "b/c"; "a/" gives "a" and an empty rest, just like "a", while "/a" throws.
// first must not be the same string as path, which is read again after first is set.
void ConfKeyMulti::split_key_path_first(std::string& first, std::string& rest, std::string const& path)
{
	const auto pos = path.find_first_of(_keypath_delimiter_list_0);
	if (pos == std::string::npos)
	{
		first = path;
		rest.clear();
	}
	else
	{
		first = path.substr(0, pos);
		rest = path.substr(pos + 1);
	}
	if (first.empty())
	{
		throw std::runtime_error("basic::ConfKeyMulti::split_key_path_first() : Invalid key path.");
	}
}

// "a/b/c" gives "a/b" and "c"; here it is "a/" that throws, and "/a" gives an empty head.
void ConfKeyMulti::split_key_path_last(std::string& head, std::string& last, std::string const& path)
{
	const auto pos = path.find_last_of(_keypath_delimiter_list_0);
	if (pos == std::string::npos)
	{
		head.clear();
		last = path;
	}
	else
	{
		head = path.substr(0, pos);
		last = path.substr(pos + 1);
	}
	if (last.empty())
	{
		throw std::runtime_error("basic::ConfKeyMulti::split_key_path_first() : Invalid key path.");
	}
}

ConfKeyInterface* ConfKeyMulti::walk_key_tree(std::string const& path)
{
	return const_cast<ConfKeyInterface*>(static_cast<ConfKeyMulti const*>(this)->walk_key_tree(path));
}

// Null when a name is missing or one before the last is not a folder; an empty name reached on the
// way throws instead.
ConfKeyInterface const* ConfKeyMulti::walk_key_tree(std::string const& path) const
{
	std::string first;
	std::string rest;
	split_key_path_first(first, rest, path);
	const long index = find_index(first, 0);
	if (index < 0)
	{
		return nullptr;
	}
	ConfKeyInterface const* child = _key_list[index].get();
	if (rest.empty())
	{
		return child;
	}
	auto const* multi = dynamic_cast<ConfKeyMulti const*>(child);
	return (multi != nullptr) ? multi->walk_key_tree(rest) : nullptr;
}

bool ConfKeyMulti::is_key_existing(std::string const& path) const
{
	return walk_key_tree(path) != nullptr;
}

ConfKeyInterface& ConfKeyMulti::use_key(std::string const& path)
{
	return const_cast<ConfKeyInterface&>(static_cast<ConfKeyMulti const*>(this)->use_key(path));
}

ConfKeyInterface const& ConfKeyMulti::use_key(std::string const& path) const
{
	ConfKeyInterface const* key = walk_key_tree(path);
	if (key == nullptr)
	{
		throw std::runtime_error("basic::ConfKeyMulti::use_key() : Key doesn't exist.");
	}
	return *key;
}

// A missing key, a folder and content that is not a string all give an empty string, the same as a
// stored empty text.
std::string ConfKeyMulti::get_key_str(std::string const& path) const
{
	auto const* data = dynamic_cast<ConfKeyData const*>(walk_key_tree(path));
	if (data != nullptr)
	{
		auto const* str = dynamic_cast<ConfKeyContentString const*>(data->use_content());
		if (str != nullptr)
		{
			return str->get_text();
		}
	}
	return std::string();
}

void ConfKeyMulti::set_key_str(std::string const& path, std::string const& value)
{
	std::string first;
	std::string rest;
	split_key_path_first(first, rest, path);
	if (rest.empty())
	{
		add_unique(ConfKeyData(first, value));
		return;
	}
	long index = find_index(first, 0);
	if (index < 0)
	{
		push_back(ConfKeyMulti(first));
		index = get_nbr_keys() - 1;
	}
	else if (dynamic_cast<ConfKeyMulti*>(_key_list[index].get()) == nullptr)
	{
		// The key in the way gives way to an empty folder at the same index, as both searches take
		// the first match; the static_cast below relies on this.
		add_unique(ConfKeyMulti(first));
	}
	static_cast<ConfKeyMulti&>(*_key_list[index]).set_key_str(rest, value);
}

// Looks for a second child of the same name at each level walked; a path that leads nowhere counts
// as unique.
bool ConfKeyMulti::is_key_unique(std::string const& path) const
{
	std::string first;
	std::string rest;
	split_key_path_first(first, rest, path);
	const long index = find_index(first, 0);
	if (index < 0)
	{
		return true;
	}
	if (find_index(first, index + 1) >= 0)
	{
		return false;
	}
	auto const* multi = dynamic_cast<ConfKeyMulti const*>(_key_list[index].get());
	return (rest.empty() || multi == nullptr) ? true : multi->is_key_unique(rest);
}

ConfKeyInterface* ConfKeyMulti::do_clone() const
{
	return new ConfKeyMulti(*this);
}

int ConfKeyMulti::do_cki_write_to_string(std::string& str, Context& ctx) const
{
	const std::string indent = ctx.get_indent_string();
	if (!get_comment().empty())
	{
		str += indent + "// " + get_comment() + "\n";
	}
	str += indent;
	const int name_ret = write_name(str, ctx);
	if (name_ret != 0)
	{
		return name_ret;
	}
	str += " =\n";
	str += indent + "{\n";
	ctx.inc_indent_level();
	for (auto const& key : _key_list)
	{
		const int ret_val = key->write_to_string(str, ctx);
		str += '\n';
		if (ret_val != 0)
		{
			// ctx belongs to the caller, so its level is restored on this way out too; str keeps
			// the text written so far.
			ctx.dec_indent_level();
			return ret_val;
		}
	}
	ctx.dec_indent_level();
	str += indent + "}";
	return 0;
}

ConfKeyMulti::KeyList ConfKeyMulti::clone_list(KeyList const& other)
{
	KeyList copy;
	// With the room reserved, emplace_back() cannot fail to allocate while the clone is still a
	// raw pointer, which would leak it.
	copy.reserve(other.size());
	for (auto const& key : other)
	{
		copy.emplace_back(key->clone());
	}
	return copy;
}

}  // namespace basic
