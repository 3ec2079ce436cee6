#include "mppi/host/BtpbFileOp.h"

#include "mppi/host/BankConverterInterface.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/BtpbFileHeader.h"
#include "brn/sys/FileReplace.h"
#include "brn/util/BinaryStreamInput.h"
#include "brn/util/BinaryStreamOutputMem.h"
#include "brn/zlog/LogMsg.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace mppi
{

namespace
{

constexpr uint8_t MAGIC[4] = { 'B', 'T', 'P', 'B' };

// Grows with the bytes that actually arrive, so a forged size field cannot
// make the reader allocate more than the file holds.
constexpr long READ_BLOCK_SIZE = 1L << 16;

int write_file(std::ofstream& file, BankManager const& bank)
{
	const long size = bank.get_object_size();
	if (size > std::numeric_limits<int32_t>::max())
	{
		return BtpbFileOp::Err_IMAGE_WRITER;
	}

	BtpbFileHeader header;
	brn::util::BinaryStreamOutputMem header_out(reinterpret_cast<unsigned char*>(&header), sizeof(header));
	header_out.write(MAGIC, sizeof(MAGIC));
	header_out.write(static_cast<unsigned int>(size));
	file.write(reinterpret_cast<const char*>(&header), BtpbFileHeader::SIZE);
	file.flush();
	if (!file)
	{
		return BtpbFileOp::Err_HEADER_WRITE;
	}

	std::vector<uint8_t> image(size_t(size), 0);
	if (bank.write_to_memory(image.data()) != 0)
	{
		return BtpbFileOp::Err_IMAGE_WRITER;
	}
	file.write(reinterpret_cast<const char*>(image.data()), std::streamsize(size));
	file.flush();
	if (!file)
	{
		return BtpbFileOp::Err_IMAGE_WRITE;
	}
	return 0;
}

}  // namespace

int BtpbFileOp::save_bank(const char* path, BankManager const& bank)
{
	brn::sys::FileReplace replace(path);
	int ret = 0;
	{
		std::ofstream file(replace.get_tmp_path(), std::ios::binary | std::ios::trunc);
		if (!file.is_open())
		{
			return Err_OPEN;
		}
		ret = write_file(file, bank);
		file.close();
		if (ret == 0 && file.fail())
		{
			ret = Err_IMAGE_WRITE;
		}
	}
	if (ret == 0 && replace.commit() != 0)
	{
		ret = Err_OPEN;
	}
	return ret;
}

// Every refusal of a bank file names the file and the reason once: the
// browser, the meta-patch loader and the bank menus show at most a code.
int BtpbFileOp::load_bank(const char* path, BankManager& bank, BankConverterInterface* converter, bool check_layout)
{
	std::string why;
	const int ret = read_bank_file(path, bank, converter, check_layout, why);
	if (ret != 0)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_WARNING, "BtpbFileOp::load_bank the bank file %1% is refused: %2% (code %3%).",
			(path != nullptr) ? path : "", why.empty() ? describe_err(ret) : why.c_str(), ret);
	}
	return ret;
}

int BtpbFileOp::read_bank_file(const char* path, BankManager& bank, BankConverterInterface* converter, bool check_layout, std::string& why)
{
	// Only a regular file (or a link to one) is opened: opening a pipe would
	// wait for a writer for good, and a device is no bank.
	std::error_code err;
	const std::filesystem::file_type type = (path != nullptr) ? std::filesystem::status(path, err).type() : std::filesystem::file_type::none;
	if (type != std::filesystem::file_type::regular)
	{
		why = (type == std::filesystem::file_type::not_found) ? "it does not exist"
		    : err ? err.message() : "it is no plain file";
		return Err_OPEN;
	}
	std::ifstream file(path, std::ios::binary);
	if (!file.is_open())
	{
		why = std::error_code(errno, std::generic_category()).message();
		return Err_OPEN;
	}

	BtpbFileHeader header;
	file.read(reinterpret_cast<char*>(&header), BtpbFileHeader::SIZE);
	if (file.gcount() < BtpbFileHeader::SIZE)
	{
		return Err_HEADER_READ;
	}
	const uint8_t* image_unused = nullptr;
	long size = 0;
	const int ret = check_header(&header, image_unused, size);
	if (ret != 0)
	{
		return ret;
	}
	// A size with its top bit set is no image size.
	if (size < 0)
	{
		return Err_IMAGE_READ;
	}

	std::vector<uint8_t> image;
	while (long(image.size()) < size)
	{
		const long pos = long(image.size());
		const long len = std::min(READ_BLOCK_SIZE, size - pos);
		image.resize(size_t(pos + len));
		file.read(reinterpret_cast<char*>(image.data() + pos), std::streamsize(len));
		if (file.gcount() < len)
		{
			return Err_IMAGE_READ;
		}
	}
	return check_data(image.data(), size, bank, converter, check_layout);
}

int BtpbFileOp::load_bank_mem(const void* data, long data_len, BankManager& bank, BankConverterInterface* converter, bool check_layout)
{
	if (data == nullptr || data_len < BtpbFileHeader::SIZE)
	{
		return Err_HEADER_READ;
	}
	const uint8_t* image = nullptr;
	long size_unused = 0;
	const int ret = check_header(static_cast<BtpbFileHeader const*>(data), image, size_unused);
	if (ret != 0)
	{
		return ret;
	}
	return check_data(image, data_len - BtpbFileHeader::SIZE, bank, converter, check_layout);
}

int BtpbFileOp::check_data(const uint8_t* image, long image_len, BankManager& bank, BankConverterInterface* converter, bool check_layout)
{
	// Programs of different sizes are read so that the converter can make
	// them even and the layout check can name them; a bank that stays uneven
	// could not be written back and is refused after those steps.
	BankManager tmp_bank;
	if (tmp_bank.read_uneven_from_memory(image, image_len) != 0)
	{
		return Err_IMAGE_READER;
	}
	if (converter != nullptr && !converter->convert_bank(tmp_bank))
	{
		return Err_CONVERTER;
	}
	if (check_layout)
	{
		if (tmp_bank.get_nbr_prog() != bank.get_nbr_prog())
		{
			return Err_LAYOUT_NBR_PROG;
		}
		for (int i = 0; i < tmp_bank.get_nbr_prog(); ++i)
		{
			if (tmp_bank[i].get_nbr_param() != bank[i].get_nbr_param())
			{
				return Err_LAYOUT_NBR_PARAM;
			}
		}
	}
	if (! tmp_bank.has_even_records())
	{
		return Err_IMAGE_READER;
	}
	bank = tmp_bank;
	return 0;
}

int BtpbFileOp::check_header(BtpbFileHeader const* header, const uint8_t*& image, long& size)
{
	if (std::memcmp(header->_magic, MAGIC, sizeof(MAGIC)) != 0)
	{
		return Err_MAGIC;
	}
	image = reinterpret_cast<const uint8_t*>(header) + BtpbFileHeader::SIZE;
	brn::util::BinaryStreamInput in(header->_size, sizeof(header->_size));
	int size_field = 0;
	in.read(size_field, nullptr);
	size = size_field;
	return 0;
}

char const* BtpbFileOp::describe_err(int err)
{
	switch (err)
	{
	case Err_OPEN:             return "it cannot be opened";
	case Err_HEADER_READ:      return "it is shorter than a bank file's header";
	case Err_MAGIC:            return "it is no bank file";
	case Err_IMAGE_READ:       return "it is shorter than its header says";
	case Err_IMAGE_READER:     return "its bank is damaged";
	case Err_LAYOUT_NBR_PROG:  return "it holds another number of programs";
	case Err_LAYOUT_NBR_PARAM: return "its programs hold another number of parameters";
	case Err_CONVERTER:        return "its programs cannot be converted";
	default:                   return "it cannot be read";
	}
}

}  // namespace mppi
