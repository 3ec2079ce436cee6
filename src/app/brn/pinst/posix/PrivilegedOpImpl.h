#pragma once

#include "brn/pinst/posix/ProcessLauncher.h"
#include "brn/sys/posix/ParentFolder.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

namespace brn::pinst
{

class Engine;
class HelperSession;

// Linux back end of the privileged operations. The first operation that
// needs administrator rights starts one elevox session for the rest of the
// run (HelperSession): directly when the installer already runs as root,
// otherwise through pkexec, which asks for the password itself, once. Always
// an argument vector, never a shell.
class PrivilegedOpImpl
{
public:
	// posix_spawn, then waitpid on its pid.
	class SpawnLauncher : public ProcessLauncher
	{
	protected:
		int do_start(std::vector<std::string> const& argv, int channel_fd, pid_t& pid) override;
		int do_wait(pid_t pid, int& wait_status) override;
	};

	// What an operation answers when it needed administrator rights and
	// could not have them, besides pkexec's own statuses.
	enum Status : int
	{
		// pkexec: the user dismissed the request, or was not authorized.
		Status_DISMISSED = 126,
		Status_REFUSED = 127,
		// No pkexec to ask with.
		Status_NO_PKEXEC = -60007,
		// elevox itself cannot run (get_helper_fault tells why).
		Status_HELPER_BROKEN = -60031
	};

	enum Mode : mode_t
	{
		Mode_RESOURCE = 0664,
		Mode_EXECUTABLE = 0775,
		Mode_DIRECTORY = 0775
	};

	PrivilegedOpImpl(Engine& engine, std::shared_ptr<ProcessLauncher> launcher_sptr, std::string const& pkexec_path);
	virtual ~PrivilegedOpImpl();

	PrivilegedOpImpl(PrivilegedOpImpl const&) = delete;
	PrivilegedOpImpl& operator=(PrivilegedOpImpl const&) = delete;

	// GUI thread: 0 when elevox can be run with administrator rights.
	int authorize();
	bool can_ask_rights() const;
	// One operation through the elevated session, started on first use.
	int exec_auth(std::string const& command, std::vector<std::string> const& operands);
	// pkexec as named, or found on PATH when named without a folder.
	static std::string find_program(std::string const& name);

	int mkdir(std::string const& path);
	int remove(std::string const& path);
	int move(std::string const& to, std::string const& from);
	// a and b trade places in one step; EINVAL where the file system cannot.
	int exchange(std::string const& a, std::string const& b);
	int trash(std::string const& path);
	// The Trash of shown_path's file system, so the move is a rename: the
	// user's own when it shares it, else .Trash-<uid> at that file system's
	// top, where desktops look for the trash of another file system.
	int trash(std::string const& path, std::string const& shown_path);

	// The mode less the bits the user's file-creation mask takes away: what
	// the user lets others do with new files holds for installed ones too.
	// Outside the home folder, no group or other write bit either.
	int set_right(std::string const& path, mode_t mode, char const* name);
	// The mode of the item itself, never of what a link in its place leads
	// to, as the user's own call: 0, the errno, or -1 when it is gone or
	// not the folder (folder_flag) or file expected; run as root, a file of
	// one name.
	static int set_mode(std::string const& path, mode_t mode, bool folder_flag);
	mode_t get_target_mode(std::string const& path, mode_t mode_full) const;
	// Below the folder HOME names (not the folder itself).
	static bool is_in_home(std::string const& path);
	// Run as root, below the home of another user, who may swap any folder
	// there for a link at any moment.
	static bool is_in_users_home(std::string const& path);
	// The process's file-creation mask, read without changing it.
	static mode_t get_user_mask();
	// The file layer sets its own mask on every open: main keeps the user's
	// before anything opens a file, and every later instance takes it.
	static void keep_user_mask();
	// Running as root, what this process makes in a user's home folder goes
	// to the user who owns that folder, who could not change it otherwise.
	// The item is reached from the home held open, one folder at a time with
	// no link followed (brn::sys::HeldFolder), and given by its descriptor:
	// nothing outside the home changes hands while its owner swaps a folder
	// for a link. A file with other names stays root's.
	static void give_to_home_owner(std::string const& path);
	// rename alone, at the two items' places: 0 or the errno.
	static int rename_in_place(std::string const& to, std::string const& from);
	// mkdir and remove at the item's place: 0 or the errno.
	static int make_folder(std::string const& path, mode_t mode);
	static int remove_item(std::string const& path);
	// Run as root in a user's home: path opened for writing from empty at
	// its place, made when missing, and given to the home's owner by its
	// descriptor. Only a plain file of one name is taken, never what a link
	// in its place leads to. The descriptor, or minus the errno.
	static int open_home_owners_file(std::string const& path, mode_t mode);
	int set_right_resource(std::string const& path);
	int set_right_executable(std::string const& path);
	int set_right_directory(std::string const& path);

	bool is_authorized() const { return _authorized_flag.load(); }
	// The user refused the password once: nothing asks again in this run.
	bool is_refused() const { return _refused_status != 0; }

	static bool is_perm_error(int err) { return err == EACCES_VAL || err == EPERM_VAL; }
	// The code says that administrator rights were needed and not had.
	static bool is_rights_failure(int code);
	// A plain call refused for lack of rights: the errno, and the folder it
	// wrote into (or the item whose rights it set).
	class Refusal
	{
	public:
		int _err = 0;
		std::string _path;
		bool _rights_flag = false;
	};
	// The last refusal; an empty path when there was none.
	Refusal const& get_refusal() const { return _refusal; }
	// Why elevox cannot run, after Status_HELPER_BROKEN.
	std::string const& get_helper_fault() const { return _helper_fault; }

private:
	static constexpr int EACCES_VAL = 13;
	static constexpr int EPERM_VAL = 1;

	// Where an operation acts: a folder and a name in it. Run as root, the
	// folder that holds the item, reached one folder at a time
	// (brn::sys::ParentFolder; below the home, its owner's links into that
	// owner's own folders are followed too), and the item's own name: a link
	// swapped in meanwhile sends no operation elsewhere. Otherwise the
	// working folder and the path as it stands, which the system resolves
	// with the user's own rights.
	class Place
	{
	public:
		// 0 or an errno.
		int open(std::string const& path);
		int get_fd() const;
		char const* get_name() const;
	private:
		sys::ParentFolder _parent;
		std::string _path;
	};

	std::string make_tool_path() const;
	// elevox run once without rights and without an operation must start
	// and refuse (255): a damaged copy is found before any password is
	// asked for. 0 or Status_HELPER_BROKEN.
	int probe_tool(std::string const& tool_path);
	int start_helper();
	// Remembers where a plain call was refused (the folder written into, or
	// the item itself for its rights).
	void note_refusal(int err, std::string const& path, bool rights_flag);
	// rename, or a copy beside the destination when the two lie on
	// different file systems: the errno of what failed.
	static int rename_or_copy(std::string const& to, std::string const& from);
	static int copy_across(Place const& to, Place const& from);
	static int rename_at(Place& to_place, Place& from_place, std::string const& to, std::string const& from);
	// The helper went away: how it ended becomes the answer of every later
	// operation that needs it, since starting it again would ask again.
	int conclude_helper(std::string const& command);
	static std::string make_trash_name(std::string const& name);
	static void write_trash_info(std::string const& trash_path, std::string const& trash_name, std::string const& item_path);
	static std::string find_home_trash();
	// The top trash folder for an item on another file system than the
	// home Trash, made when missing; empty when it cannot be.
	static std::string find_top_trash(std::string const& item_path, std::string& top_path);

	Engine& _engine;
	std::shared_ptr<ProcessLauncher> _launcher_sptr;
	std::string _pkexec_path;
	// Set on the GUI thread while the engine thread waits for the answer.
	std::atomic<bool> _authorized_flag { false };
	// The user's mask, as kept by main or as it was at construction.
	mode_t _user_mask;
	// Engine thread: pkexec's status of a refused password request, or 0.
	int _refused_status = 0;
	std::unique_ptr<HelperSession> _helper_uptr;
	// Engine thread: what the ended helper answers from then on, or 0.
	int _helper_end_status = 0;
	Refusal _refusal;
	std::string _helper_fault;
};

}  // namespace brn::pinst
