#include "basic/ConfKeyData.h"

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

int ConfKeyData::do_cki_write_to_string(std::string& str, Context& ctx) const
{
	str += ctx.get_indent_string();
	write_string_to_string(str, ctx, get_name());
	str += " = ";
	const int ret_val = _content_uptr->write_to_string(str, ctx);
	if (ret_val == 0 && !get_comment().empty())
	{
		str += "\t// ";
		str += get_comment();
	}
	return ret_val;
}

}  // namespace basic
