#include "fuzz/Targets.h"

#include "fuzz/FuzzFile.h"

#include "synth/presets/BankFileNode.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/BtpbFileOp.h"
#include "pengui/TreeViewNode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace plx_fuzz
{

namespace
{

constexpr size_t OP_BYTES = 4;
constexpr size_t MAX_OPS = 48;

enum Op
{
	Op_DIR = 0,       // a folder
	Op_BANK,          // a bank file, whole, cut or with a changed byte
	Op_LINK_DIR,      // a link to one of the folders made, its own parents included
	Op_LINK_NOWHERE,  // a link that leads nowhere
	Op_FIFO,          // a named pipe named like a bank
	Op_OTHER_FILE,    // a file of another name, or a bank name holding junk
	Op_NBR_ELT
};

Bytes const& use_bank_image()
{
	static const Bytes image = [] {
		mppi::BankManager bank(12);
		for (int p = 0; p < 12; ++p)
		{
			bank[p].set_name("P" + std::to_string(p));
			bank[p].set_nbr_param(4);
		}
		const std::string path = scratch_path("folder_seed.jxv");
		return (mppi::BtpbFileOp::save_bank(path.c_str(), bank) == 0) ? read_scratch_file(path) : Bytes();
	}();
	return image;
}

// A name already taken by a pipe or a link stays as it is: opening a pipe to
// write would wait for a reader.
void write_bytes(std::string const& path, Bytes const& bytes)
{
	const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
	if (fd < 0)
	{
		return;
	}
	struct stat st {};
	if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
	{
		size_t done = 0;
		while (done < bytes.size())
		{
			const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
			if (n <= 0)
			{
				break;
			}
			done += size_t(n);
		}
	}
	::close(fd);
}

// Builds the tree the operations describe under root; names come from the
// bytes, folders are addressed by their creation order.
void build_tree(std::string const& root, uint8_t const* data_ptr, size_t len)
{
	std::vector<std::string> dirs { root };
	const size_t nbr_op = std::min(len / OP_BYTES, MAX_OPS);
	for (size_t k = 0; k < nbr_op; ++k)
	{
		uint8_t const* b = data_ptr + k * OP_BYTES;
		const int op = b[0] % Op_NBR_ELT;
		std::string const& dir = dirs[b[1] % dirs.size()];
		const std::string stem = dir + "/n" + std::to_string(b[2] % 16);
		std::error_code err;
		switch (op)
		{
		case Op_DIR:
			if (fs::create_directory(stem, err))
			{
				dirs.push_back(stem);
			}
			break;
		case Op_BANK:
		{
			Bytes image = use_bank_image();
			if (b[3] >= 128 && ! image.empty())
			{
				image[size_t(b[3]) * 37 % image.size()] ^= 0x5A;
			}
			else if (b[3] >= 64)
			{
				image.resize(std::min(image.size(), size_t(b[3]) * 11));
			}
			write_bytes(stem + ".jxv", image);
			break;
		}
		case Op_LINK_DIR:
			fs::create_directory_symlink(dirs[b[3] % dirs.size()], stem + ((b[3] & 1) ? ".jxv" : ""), err);
			break;
		case Op_LINK_NOWHERE:
			fs::create_symlink(dir + "/nowhere", stem + ".jxv", err);
			break;
		case Op_FIFO:
			::mkfifo((stem + ".jxv").c_str(), 0600);
			break;
		default:
			write_bytes(stem + ((b[3] & 1) ? ".jxv" : ".txt"), Bytes(b, b + OP_BYTES));
			break;
		}
	}
}

// Every line of the browser's tree, checked, and every bank line unfolded as
// the user would: banks are regular files read or marked not valid.
void check_node(BankFileNode& node, int depth)
{
	require(depth <= BankFileNode::MAX_DEPTH + 1, "bank folder: the scan ends at its depth limit");
	if (node.is_bank())
	{
		std::error_code err;
		require(fs::status(node.get_name(), err).type() == fs::file_type::regular, "bank folder: only regular files are listed as banks");
		node.scan_bank();
		require(node.get_preset_index() == 0 || node.get_preset_index() == -1, "bank folder: a bank is read or refused");
		return;
	}
	for (auto const& child : node.use_child_list())
	{
		check_node(*child, depth + 1);
	}
}

// Input: operations of 4 bytes that make a folder tree of folders, bank
// files (some damaged), links (loops among them), pipes and other files;
// the browser scans it, unfolds every bank and never waits on a pipe.
void run(uint8_t const* data_ptr, size_t len)
{
	const std::string root = scratch_path("folder");
	std::error_code err;
	fs::remove_all(root, err);
	fs::create_directory(root, err);
	build_tree(root, data_ptr, len);
	BankFileNode::DispSPtr disp(new pengui::TreeViewNode);
	BankFileNode node(true, BankFileNode::Type_DIR, disp, nullptr, root, "", 0);
	check_node(node, 0);
	fs::remove_all(root, err);
}

// A folder of banks, whole and damaged, beside a pipe, a loop and a dangling
// link, all named like banks.
std::vector<Bytes> make_seeds()
{
	const Bytes plain = {
		Op_BANK, 0, 1, 0,
		Op_DIR, 0, 2, 0,
		Op_BANK, 1, 3, 0,
	};
	const Bytes special = {
		Op_DIR, 0, 1, 0,
		Op_BANK, 1, 2, 0,
		Op_FIFO, 1, 3, 0,
		Op_LINK_DIR, 1, 4, 1,
		Op_LINK_NOWHERE, 0, 5, 0,
		Op_BANK, 0, 6, 200,
		Op_BANK, 0, 7, 70,
		Op_OTHER_FILE, 1, 8, 1,
	};
	return { plain, special };
}

}  // namespace

Target const bank_folder { "bank_folder", &run, &make_seeds };

}  // namespace plx_fuzz
