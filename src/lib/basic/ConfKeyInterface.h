#pragma once

#include "basic/ConfKeyStreamInterface.h"

#include <iosfwd>
#include <string>

namespace basic
{

// A named key of the settings tree with an optional one-line comment.
// Names never hold a key-path delimiter once checked; an empty name is only
// refused when the key is written.
class ConfKeyInterface : public ConfKeyStreamInterface
{
public:
	ConfKeyInterface() = default;
	explicit ConfKeyInterface(std::string const& name);
	ConfKeyInterface(ConfKeyInterface const& other) = default;
	~ConfKeyInterface() override = default;

	// A new deep copy of the same kind, owned by the caller.
	ConfKeyInterface* clone() const { return do_clone(); }

	std::string const& get_name() const { return _name; }
	std::string const& get_comment() const { return _comment; }
	void set_name(std::string const& name);
	void set_comment(std::string const& comment);
	void check_and_correct_comment();

	static bool check_name(std::string const& name);
	void check_name_throw() const;
	static std::string mangle_name(std::string const& name);

	static char const _keypath_delimiter_list_0[];

protected:
	ConfKeyInterface& operator=(ConfKeyInterface const& other) = default;

	int write_name(std::string& str, Context& ctx) const;

private:
	int do_write_to_string(std::string& str, Context& ctx) const final;
	virtual ConfKeyInterface* do_clone() const = 0;
	virtual int do_cki_write_to_string(std::string& str, Context& ctx) const = 0;

	std::string _name;
	std::string _comment;
};

std::ostream& operator<<(std::ostream& os, ConfKeyInterface const& key);

}  // namespace basic
