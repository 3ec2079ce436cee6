/*
 * Keeps an owning list of values that may themselves be lists, and writes it between braces.
 * Copies are deep: items are duplicated through clone(). Writing recurses through
 * write_to_string(), with one context passed down to carry the indentation.
 */
#include "basic/ConfKeyContentMulti.h"

#include "basic/ConfKeyContentString.h"

namespace basic
{

ConfKeyContentMulti::ConfKeyContentMulti(ConfKeyContentMulti const& other)
:	ConfKeyContentInterface(other)
,	_content_list(clone_list(other._content_list))
{
}

// Copies first, so a failing clone leaves this list as it was.
ConfKeyContentMulti& ConfKeyContentMulti::operator=(ConfKeyContentMulti const& other)
{
	if (&other != this)
	{
		ContentList copy = clone_list(other._content_list);
		_content_list.swap(copy);
	}
	return *this;
}

void ConfKeyContentMulti::set_content(long index, ConfKeyContentInterface const& content)
{
	// The index must name an existing item; the old one is freed.
	_content_list[index].reset(content.clone());
}

void ConfKeyContentMulti::remove(long index)
{
	_content_list.erase(_content_list.begin() + index);
}

void ConfKeyContentMulti::push_back(ConfKeyContentInterface const& content)
{
	// Owned at once, so the clone is not leaked if the list fails to grow.
	std::unique_ptr<ConfKeyContentInterface> copy(content.clone());
	_content_list.push_back(std::move(copy));
}

int ConfKeyContentMulti::do_write_to_string(std::string& str, Context& ctx) const
{
	// Three items stay on one line, divided by spaces; eight take a line each, one indent level
	// deeper than the closing brace.
	const bool multi_line = (get_nbr_contents() > _max_items_on_one_line);
	const char sep = multi_line ? '\n' : ' ';
	str += '{';
	str += sep;
	if (multi_line)
	{
		ctx.inc_indent_level();
	}
	for (auto const& content : _content_list)
	{
		if (multi_line)
		{
			str += ctx.get_indent_string();
		}
		// An item "{" opens a list and "}" closes this one.
		if (   ConfKeyContentString::is_text(*content, "{")
		    || ConfKeyContentString::is_text(*content, "}"))
		{
			return Err_NOT_REPRESENTABLE;
		}
		const int ret_val = content->write_to_string(str, ctx);
		if (ret_val != 0)
		{
			return ret_val;
		}
		str += sep;
	}
	if (multi_line)
	{
		ctx.dec_indent_level();
		str += ctx.get_indent_string();
	}
	str += '}';
	return 0;
}

ConfKeyContentInterface* ConfKeyContentMulti::do_clone() const
{
	return new ConfKeyContentMulti(*this);
}

ConfKeyContentMulti::ContentList ConfKeyContentMulti::clone_list(ContentList const& other)
{
	ContentList copy;
	copy.reserve(other.size());
	for (auto const& content : other)
	{
		// After reserve() there is no reallocation that could throw between the making of the raw
		// clone and its ownership.
		copy.emplace_back(content->clone());
	}
	return copy;
}

}  // namespace basic
