#include "fuzz/Targets.h"

#include "fuzz/FuzzFile.h"

#include "elevox/Elevox.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace plx_fuzz
{

namespace
{

constexpr size_t MAX_OPERANDS = 4;
constexpr size_t MAX_NAME_LEN = 64;

char const* const command_arr[] = { "mkdir", "move", "remove", "chmod", "exchange" };
char const* const set_arr[] = { "resource", "resource_shared", "executable", "directory", "directory_shared" };

// A fresh folder with a file, a folder holding a file, and a link to the file.
std::string make_sandbox()
{
	const std::string box = scratch_path("elevox");
	std::error_code err;
	fs::remove_all(box, err);
	fs::create_directories(box + "/d", err);
	std::ofstream(box + "/f") << "f";
	std::ofstream(box + "/d/g") << "g";
	fs::create_symlink("f", box + "/l", err);
	::chmod((box + "/f").c_str(), 0600);
	return box;
}

// A fuzzed operand as a path inside the sandbox: the helper takes paths as
// they stand, so the target keeps them from leaving its folder ("..", a
// leading "/"), and a set name stays a name.
std::string confine(std::string const& box, std::string const& text)
{
	std::string path = box;
	size_t start = 0;
	while (start <= text.size())
	{
		const size_t end = std::min(text.find('/', start), text.size());
		const std::string part = text.substr(start, end - start);
		if (! part.empty())
		{
			path += "/" + ((part == "..") ? std::string("up") : part);
		}
		start = end + 1;
	}
	return path;
}

std::vector<std::string> split_operands(uint8_t const* data_ptr, size_t len)
{
	std::vector<std::string> operands;
	std::string cur;
	for (size_t k = 0; k < len && operands.size() < MAX_OPERANDS; ++k)
	{
		const char c = char(data_ptr[k]);
		if (c == '\n')
		{
			operands.push_back(cur);
			cur.clear();
		}
		else if (c != '\0' && cur.size() < MAX_NAME_LEN)
		{
			cur += c;
		}
	}
	if (operands.size() < MAX_OPERANDS)
	{
		operands.push_back(cur);
	}
	return operands;
}

mode_t mode_of(std::string const& path)
{
	struct stat st {};
	return (::lstat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : mode_t(-1);
}

bool exists(std::string const& path)
{
	struct stat st {};
	return ::lstat(path.c_str(), &st) == 0;
}

// Input: a command byte (one of the five, or the operand text itself as the
// command), a byte giving the argument count, then operands separated by new
// lines; a chmod operand whose first byte is 1 to 5 names a permission set.
// The helper answers 0 or -1, and what it reports as done is done: a folder
// made, an item removed or moved, a mode set; a link is never followed.
void run(uint8_t const* data_ptr, size_t len)
{
	if (len < 2)
	{
		return;
	}
	const std::string box = make_sandbox();
	const int cmd_index = data_ptr[0] % 6;
	std::vector<std::string> operands = split_operands(data_ptr + 2, len - 2);
	std::vector<std::string> args { "elevox" };
	args.push_back((cmd_index < 5) ? command_arr[cmd_index] : operands[0]);
	const bool chmod_flag = (cmd_index == 3);
	for (size_t k = 0; k < operands.size(); ++k)
	{
		std::string const& op = operands[k];
		if (chmod_flag && k == 1 && ! op.empty() && uint8_t(op[0]) >= 1 && uint8_t(op[0]) <= 5)
		{
			args.push_back(set_arr[uint8_t(op[0]) - 1]);
		}
		else
		{
			args.push_back((chmod_flag && k == 1) ? op : confine(box, op));
		}
	}
	const size_t argc = std::min(args.size(), size_t(1 + data_ptr[1] % (MAX_OPERANDS + 2)));
	std::vector<char const*> argv;
	for (size_t k = 0; k < argc; ++k)
	{
		argv.push_back(args[k].c_str());
	}
	argv.push_back(nullptr);
	const mode_t file_mode = mode_of(box + "/f");

	const int ret = elevox::Elevox::run(int(argc), argv.data());
	require(ret == 0 || ret == -1, "elevox: 0 or -1");
	// The command the helper was given, whichever byte chose it: an operand
	// text may name a known command too.
	const auto known = std::find(std::begin(command_arr), std::end(command_arr), args[1]);
	const int known_index = (known != std::end(command_arr)) ? int(known - std::begin(command_arr)) : -1;
	if (ret == 0)
	{
		require(argc >= 3 && known_index >= 0, "elevox: only a known command with its operands succeeds");
		std::string const& path = args[2];
		switch (known_index)
		{
		case 0: require(fs::is_directory(fs::symlink_status(path)), "elevox: mkdir made a folder"); break;
		case 1: require(argc >= 4 && exists(path) && (path == args[3] || ! exists(args[3])), "elevox: move moved"); break;
		case 2: require(! exists(path), "elevox: remove removed"); break;
		case 4: require(argc >= 4 && exists(path) && exists(args[3]), "elevox: exchange keeps both names"); break;
		default: require(! fs::is_symlink(fs::symlink_status(path)), "elevox: chmod never on a link"); break;
		}
	}
	if (args[1] == "chmod" && argc >= 4 && args[2] == box + "/l")
	{
		require(mode_of(box + "/f") == file_mode, "elevox: a link's target keeps its mode");
	}
	std::error_code err;
	fs::remove_all(box, err);
}

Bytes make(uint8_t cmd, uint8_t argc, std::string const& operands)
{
	Bytes b { cmd, argc };
	b.insert(b.end(), operands.begin(), operands.end());
	return b;
}

// The commands as the installer's privileged operations write them.
std::vector<Bytes> make_seeds()
{
	return {
		make(0, 2, "d/new"),
		make(1, 3, "d/moved\nf"),
		make(2, 2, "d/g"),
		make(3, 3, std::string("f\n") + char(1)),
		make(3, 3, std::string("l\n") + char(3)),
		make(3, 3, "d\nno_such_set"),
		make(4, 3, "f\nd"),
		make(5, 2, "unknown\nf"),
		make(5, 2, "mkdir"),
	};
}

}  // namespace

Target const elevox_args { "elevox_args", &run, &make_seeds };

}  // namespace plx_fuzz
