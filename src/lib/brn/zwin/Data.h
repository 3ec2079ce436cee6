#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace brn::zwin
{

// Clipboard and drag data: a list of items, each the same content under one
// or more type names.
class Data
{
public:
	typedef std::vector<uint8_t> Bytes;
	typedef std::map<std::string, Bytes> Item;
	typedef std::vector<Item> ItemArr;

	Data() = default;
	Data(Data const& other) = default;
	Data& operator=(Data const& other) = default;
	virtual ~Data() = default;

	void clear() { _item_arr.clear(); }
	bool empty() const { return _item_arr.empty(); }
	Item& add_item() { return _item_arr.emplace_back(); }
	ItemArr const& get_items() const { return _item_arr; }
	ItemArr& use_items() { return _item_arr; }

	bool operator==(Data const& other) const = default;

private:
	ItemArr _item_arr;
};

}  // namespace brn::zwin
