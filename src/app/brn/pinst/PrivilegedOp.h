#pragma once

#include <memory>
#include <string>

namespace brn::pinst
{

class Engine;
class PrivilegedOpImpl;

// The installer's only way of changing the file system outside its temporary
// folder. Each operation first makes the plain call with the user's own
// rights; a call refused for lack of rights is repeated through elevox with
// administrator rights. Every operation answers 0 or a non-zero code (an errno
// value, an authorization status, -1 or elevox's status).
// Engine thread, except authorize (GUI thread).
class PrivilegedOp
{
public:
	explicit PrivilegedOp(Engine& engine);
	virtual ~PrivilegedOp();

	PrivilegedOp(PrivilegedOp const&) = delete;
	PrivilegedOp& operator=(PrivilegedOp const&) = delete;

	int authorize();
	// Whether administrator rights could be asked for at all (running as
	// root, or pkexec at hand), without asking.
	bool can_ask_rights() const;
	int mkdir(std::string const& path);
	int move(std::string const& to, std::string const& from);
	// a and b trade places in one step; EINVAL where the file system cannot.
	int exchange(std::string const& a, std::string const& b);
	int trash(std::string const& path);
	// Trashes path as if it were shown_path: the Trash names and restores
	// it there (an item first moved aside).
	int trash(std::string const& path, std::string const& shown_path);
	// A file or an empty folder.
	int remove(std::string const& path);
	int set_right_resource(std::string const& path);
	int set_right_executable(std::string const& path);
	// Creates every missing folder above path; the last component is the file.
	int complete(std::string const& path);

	PrivilegedOpImpl& use_impl() { return *_impl_aptr; }

	// A code that the operations answer, in words for the user.
	static std::string describe_error(int code);
	// The same; for an operation that needed administrator rights and had
	// none, also where the user's own rights were refused ("cannot write in
	// ~/.vst: permission denied, and administrator rights were refused").
	std::string describe_failure(int code) const;
	// The code says that administrator rights were needed and not had.
	static bool is_rights_failure(int code);
	// A path as the user knows it: the home folder as "~".
	static std::string show_path(std::string const& path);

private:
	std::unique_ptr<PrivilegedOpImpl> _impl_aptr;
};

}  // namespace brn::pinst
