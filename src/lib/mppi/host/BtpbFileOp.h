#pragma once

#include <cstdint>
#include <string>

namespace mppi
{

class BankConverterInterface;
class BankManager;
struct BtpbFileHeader;

// Reads and writes bank files and bank resources: a BtpbFileHeader followed by
// the bank image. Every reader leaves the target bank as it was on failure and
// reads nothing beyond the bytes it was given. converter may be null.
// check_layout refuses an image whose program count or per-program parameter
// counts differ from the target's.
class BtpbFileOp
{
public:
	enum Err
	{
		Err_OPEN = -1002,              // the file could not be opened
		Err_HEADER_WRITE = -1004,
		Err_HEADER_READ = -1005,       // fewer than 8 header bytes
		Err_IMAGE_WRITER = -1006,      // the bank could not make its image
		Err_IMAGE_READER = -1007,      // the image is unreadable
		Err_IMAGE_WRITE = -1008,
		Err_IMAGE_READ = -1009,        // fewer image bytes than the header announces
		Err_MAGIC = -1010,
		Err_LAYOUT_NBR_PROG = -1011,
		Err_LAYOUT_NBR_PARAM = -1012,
		Err_CONVERTER = -1013
	};

	// Written to a temporary file beside path and renamed over it: a failed
	// save leaves an existing file untouched.
	static int save_bank(const char* path, BankManager const& bank);
	// A refusal (non-zero result) is logged as a warning naming the file and
	// the reason.
	static int load_bank(const char* path, BankManager& bank, BankConverterInterface* converter, bool check_layout);
	// data_len bytes at data, header included. The header's size field is not
	// consulted; the image runs to the end of the data.
	static int load_bank_mem(const void* data, long data_len, BankManager& bank, BankConverterInterface* converter, bool check_layout);
	// A bank image without header, image_len bytes long.
	static int check_data(const uint8_t* image, long image_len, BankManager& bank, BankConverterInterface* converter, bool check_layout);
	// Err_MAGIC, or 0 with image just behind the header and size its size
	// field (sign-extended).
	static int check_header(BtpbFileHeader const* header, const uint8_t*& image, long& size);
	// What a reader's result means, in words for the log.
	static char const* describe_err(int err);

	BtpbFileOp() = delete;

private:
	// why: the system's reason for Err_OPEN, else left empty.
	static int read_bank_file(const char* path, BankManager& bank, BankConverterInterface* converter, bool check_layout, std::string& why);
};

}  // namespace mppi
