#pragma once

#include "basic/ConfKeyInterface.h"

#include <memory>
#include <string>
#include <vector>

namespace basic
{

// The folder of the settings tree: an ordered list of owned child keys, which
// are addressed by index or by a key path ("a/b/c", '\' works as '/').
// Only the first child of a name is reached by a path.
class ConfKeyMulti : public ConfKeyInterface
{
public:
	ConfKeyMulti() = default;
	explicit ConfKeyMulti(std::string const& name) : ConfKeyInterface(name) {}
	ConfKeyMulti(ConfKeyMulti const& other);
	~ConfKeyMulti() override = default;

	// Replaces the children; the own name and comment stay.
	ConfKeyMulti& operator=(ConfKeyMulti const& other);

	long get_nbr_keys() const { return long(_key_list.size()); }
	ConfKeyInterface& use_key(long index) { return *_key_list[index]; }
	ConfKeyInterface const& use_key(long index) const { return *_key_list[index]; }
	ConfKeyInterface& operator[](long index) { return use_key(index); }
	ConfKeyInterface const& operator[](long index) const { return use_key(index); }

	void set_key(long index, ConfKeyInterface const& key);
	void remove(long index);
	void push_back(ConfKeyInterface const& key);
	void add_unique(ConfKeyInterface const& key);
	void clear() { _key_list.clear(); }

	long find_index(std::string const& name, long start = 0) const;
	long find_index_data(std::string const& name, long start = 0) const;
	long find_index_multi(std::string const& name, long start = 0) const;
	long find_index_throw(std::string const& name) const;

	static void split_key_path_first(std::string& first, std::string& rest, std::string const& path);
	static void split_key_path_last(std::string& head, std::string& last, std::string const& path);

	ConfKeyInterface* walk_key_tree(std::string const& path);
	ConfKeyInterface const* walk_key_tree(std::string const& path) const;
	bool is_key_existing(std::string const& path) const;
	ConfKeyInterface& use_key(std::string const& path);
	ConfKeyInterface const& use_key(std::string const& path) const;
	ConfKeyInterface& use_key(char const* path) { return use_key(std::string(path)); }
	ConfKeyInterface const& use_key(char const* path) const { return use_key(std::string(path)); }

	std::string get_key_str(std::string const& path) const;
	void set_key_str(std::string const& path, std::string const& value);
	bool is_key_unique(std::string const& path) const;

private:
	typedef std::vector<std::unique_ptr<ConfKeyInterface>> KeyList;

	ConfKeyInterface* do_clone() const override;
	int do_cki_write_to_string(std::string& str, Context& ctx) const override;

	template <class K>
	long find_index_of_kind(std::string const& name, long start) const;
	static KeyList clone_list(KeyList const& other);

	KeyList _key_list;
};

}  // namespace basic
