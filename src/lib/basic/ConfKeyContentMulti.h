#pragma once

#include "basic/ConfKeyContentInterface.h"

#include <memory>
#include <vector>

namespace basic
{

// A list of values; items are strings or lists and are owned by the list.
class ConfKeyContentMulti : public ConfKeyContentInterface
{
public:
	ConfKeyContentMulti() = default;
	ConfKeyContentMulti(ConfKeyContentMulti const& other);
	~ConfKeyContentMulti() override = default;
	ConfKeyContentMulti& operator=(ConfKeyContentMulti const& other);

	long get_nbr_contents() const { return long(_content_list.size()); }
	ConfKeyContentInterface& use_content(long index) { return *_content_list[index]; }
	ConfKeyContentInterface const& use_content(long index) const { return *_content_list[index]; }
	ConfKeyContentInterface& operator[](long index) { return use_content(index); }
	ConfKeyContentInterface const& operator[](long index) const { return use_content(index); }

	void set_content(long index, ConfKeyContentInterface const& content);
	void remove(long index);
	void push_back(ConfKeyContentInterface const& content);
	void clear() { _content_list.clear(); }

private:
	typedef std::vector<std::unique_ptr<ConfKeyContentInterface>> ContentList;

	int do_write_to_string(std::string& str, Context& ctx) const override;
	ConfKeyContentInterface* do_clone() const override;

	static ContentList clone_list(ContentList const& other);

	// Lists longer than this are written one item a line.
	static constexpr long _max_items_on_one_line = 7;

	ContentList _content_list;
};

}  // namespace basic
