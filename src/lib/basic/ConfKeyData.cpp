#include "basic/ConfKeyData.h"

#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyContentString.h"

namespace basic
{

ConfKeyData::ConfKeyData()
:	_content_uptr(std::make_unique<ConfKeyContentString>())
{
}

ConfKeyData::ConfKeyData(std::string const& name)
:	ConfKeyInterface(name)
,	_content_uptr(std::make_unique<ConfKeyContentString>())
{
}

ConfKeyData::ConfKeyData(std::string const& name, std::string const& text)
:	ConfKeyInterface(name)
,	_content_uptr(std::make_unique<ConfKeyContentString>(text))
{
}

ConfKeyData::ConfKeyData(std::string const& name, ConfKeyContentInterface const& content)
:	ConfKeyInterface(name)
,	_content_uptr(content.clone())
{
}

ConfKeyData::ConfKeyData(ConfKeyData const& other)
:	ConfKeyInterface(other)
,	_content_uptr(other._content_uptr->clone())
{
}

void ConfKeyData::set_content(ConfKeyContentInterface const& content)
{
	_content_uptr.reset(content.clone());
}

ConfKeyInterface* ConfKeyData::do_clone() const
{
	return new ConfKeyData(*this);
}

// The reader tells a block of keys from a list by the lexeme two after the
// "{": a list whose text puts "=" there would come back as a block.
bool ConfKeyData::is_misread_as_block(ConfKeyContentInterface const& content)
{
	auto const* list_ptr = dynamic_cast<ConfKeyContentMulti const*>(&content);
	if (list_ptr == nullptr || list_ptr->get_nbr_contents() == 0)
	{
		return false;
	}
	auto const* first_ptr = dynamic_cast<ConfKeyContentMulti const*>(&(*list_ptr)[0]);
	if (first_ptr != nullptr)
	{
		return first_ptr->get_nbr_contents() > 0 && ConfKeyContentString::is_text((*first_ptr)[0], "=");
	}
	return list_ptr->get_nbr_contents() > 1 && ConfKeyContentString::is_text((*list_ptr)[1], "=");
}

int ConfKeyData::do_cki_write_to_string(std::string& str, Context& ctx) const
{
	// A value "=" is not read as a value, and "{" opens a list.
	if (   ConfKeyContentString::is_text(*_content_uptr, "=")
	    || ConfKeyContentString::is_text(*_content_uptr, "{")
	    || is_misread_as_block(*_content_uptr))
	{
		return Err_NOT_REPRESENTABLE;
	}
	str += ctx.get_indent_string();
	int ret_val = write_name(str, ctx);
	if (ret_val != 0)
	{
		return ret_val;
	}
	str += " = ";
	ret_val = _content_uptr->write_to_string(str, ctx);
	if (ret_val == 0 && !get_comment().empty())
	{
		str += "\t// ";
		str += get_comment();
	}
	return ret_val;
}

}  // namespace basic
