/*
 * Pairs a key name with one owned value, a string or a list. The value is cloned whenever it is
 * handed in or the key is copied, so keys do not share contents.
 */
#pragma once

#include "basic/ConfKeyContentInterface.h"
#include "basic/ConfKeyInterface.h"

#include <memory>
#include <string>

namespace basic
{

// A key holding exactly one value; it always has a content.
class ConfKeyData : public ConfKeyInterface
{
public:
	ConfKeyData();
	explicit ConfKeyData(std::string const& name);
	ConfKeyData(std::string const& name, std::string const& text);
	ConfKeyData(std::string const& name, ConfKeyContentInterface const& content);
	ConfKeyData(char const* name, char const* text) : ConfKeyData(std::string(name), std::string(text)) {}
	ConfKeyData(ConfKeyData const& other);
	~ConfKeyData() override = default;

	// The key keeps ownership; set_content() frees the old value, so a pointer taken before it
	// must not be used afterwards.
	ConfKeyContentInterface* use_content() { return _content_uptr.get(); }
	ConfKeyContentInterface const* use_content() const { return _content_uptr.get(); }
	void set_content(ConfKeyContentInterface const& content);

private:
	ConfKeyInterface* do_clone() const override;
	int do_cki_write_to_string(std::string& str, Context& ctx) const override;

	static bool is_misread_as_block(ConfKeyContentInterface const& content);

	std::unique_ptr<ConfKeyContentInterface> _content_uptr;
};

}  // namespace basic
