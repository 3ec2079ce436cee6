#include "mppi/host/BankConverterInterface.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/BtpbFileHeader.h"
#include "mppi/host/BtpbFileOp.h"

#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/Mutator.h"
#include "support/TempEnv.h"

#include "lib/mppi/support/ByteImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace mppi;
using plx_test::put_u32;

namespace
{

std::vector<uint8_t> read_file(std::string const& path)
{
	std::ifstream f(path, std::ios::binary);
	return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void write_file(std::string const& path, std::vector<uint8_t> const& bytes)
{
	std::ofstream f(path, std::ios::binary | std::ios::trunc);
	f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}


BankManager make_bank(int nbr_prog, int nbr_param, const char* prefix)
{
	BankManager bank(nbr_prog);
	for (int i = 0; i < nbr_prog; ++i)
	{
		bank[i].set_name(prefix + std::to_string(i));
		bank[i].set_nbr_param(nbr_param);
		bank[i].set_param(0, 0.5f);
	}
	return bank;
}

class Converter : public BankConverterInterface
{
public:
	explicit Converter(bool accept) : _accept(accept) {}
	bool convert_bank(BankManager& bank) override
	{
		++_nbr_call;
		if (_accept)
		{
			bank[0].set_name("Converted");
		}
		return _accept;
	}
	bool convert_prog(ProgramSlot&) override { return _accept; }
	bool _accept;
	int _nbr_call = 0;
};

// A bank file of two programs with two parameters each, and a target bank of
// three other programs that every failing load must leave as it was.
class BtpbFileOpTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		_path = _dir.file("bank.btpb");
		ASSERT_EQ(0, BtpbFileOp::save_bank(_path.c_str(), make_bank(2, 2, "File")));
		_file = read_file(_path);
	}

	void expect_target_unchanged(char const* what)
	{
		ASSERT_EQ(3, _target.get_nbr_prog()) << what;
		EXPECT_STREQ("Target2", _target[2].get_name()) << what;
		EXPECT_EQ(1, _target[0].get_nbr_param()) << what;
	}

	int load_bytes(std::vector<uint8_t> const& bytes, BankConverterInterface* conv = nullptr, bool check = false)
	{
		const std::string path = _dir.file("variant.btpb");
		write_file(path, bytes);
		return BtpbFileOp::load_bank(path.c_str(), _target, conv, check);
	}

	plx_test::TempDir _dir;
	std::string _path;
	std::vector<uint8_t> _file;
	BankManager _target = make_bank(3, 1, "Target");
};

}  // namespace

TEST_F(BtpbFileOpTest, one_default_program_file_is_header_then_image)
{
	// The file carries the whole bank image: its own 8-byte head (count and
	// stride) comes before the 76-byte record, so 8 + 8 + 76 bytes.
	ASSERT_EQ(0, BtpbFileOp::save_bank(_path.c_str(), BankManager()));
	const std::vector<uint8_t> bytes = read_file(_path);
	ASSERT_EQ(92u, bytes.size());
	EXPECT_EQ((std::vector<uint8_t>{ 'B', 'T', 'P', 'B', 0, 0, 0, 0x54, 0, 0, 0, 1, 0, 0, 0, 0x4C }),
	          std::vector<uint8_t>(bytes.begin(), bytes.begin() + 16));
	EXPECT_EQ(0, std::memcmp(&bytes[16 + 12], "Default", 8));

	BankManager back(4);
	ASSERT_EQ(0, BtpbFileOp::load_bank(_path.c_str(), back, nullptr, false));
	EXPECT_EQ(1, back.get_nbr_prog());
}

TEST_F(BtpbFileOpTest, a_saved_bank_loads_back_and_trailing_bytes_are_ignored)
{
	std::vector<uint8_t> bytes = _file;
	bytes.insert(bytes.end(), { 1, 2, 3 });
	ASSERT_EQ(0, load_bytes(bytes));
	ASSERT_EQ(2, _target.get_nbr_prog());
	EXPECT_STREQ("File1", _target[1].get_name());
	EXPECT_EQ(0.5f, _target[1].get_param(0));
}

TEST_F(BtpbFileOpTest, err_1002_missing_file_or_folder)
{
	EXPECT_EQ(BtpbFileOp::Err_OPEN, BtpbFileOp::load_bank(_dir.file("none.btpb").c_str(), _target, nullptr, false));
	expect_target_unchanged("read");
	EXPECT_EQ(BtpbFileOp::Err_OPEN, BtpbFileOp::save_bank(_dir.file("no/such/dir.btpb").c_str(), _target));
	// A folder in the way of the target: the rename fails and nothing is left behind.
	const std::string folder = _dir.file("folder");
	std::filesystem::create_directory(folder);
	EXPECT_EQ(BtpbFileOp::Err_OPEN, BtpbFileOp::save_bank(folder.c_str(), _target));
	EXPECT_TRUE(std::filesystem::is_directory(folder));
	EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator(_dir.path()), std::filesystem::directory_iterator()));
}

// A refused bank file is named in the log, once, with the reason: the
// browser and the meta-patch loader show at most a code.
TEST_F(BtpbFileOpTest, each_refused_file_writes_one_warning_naming_it_and_why)
{
	std::vector<uint8_t> magic = _file;
	magic [3] = 'X';
	std::vector<uint8_t> cut = _file;
	cut.resize(cut.size() - 1);
	struct Case
	{
		char const* what;
		std::vector<uint8_t> bytes;   // empty: no file
		char const* why;
	};
	const Case cases[] = {
		{ "missing", {}, "it does not exist" },
		{ "short header", { 'B', 'T' }, "it is shorter than a bank file's header" },
		{ "other magic", magic, "it is no bank file" },
		{ "cut", cut, "it is shorter than its header says" },
	};
	for (auto const& c : cases)
	{
		const std::string path = _dir.file(std::string(c.what) + ".jxv");
		if (! c.bytes.empty())
		{
			write_file(path, c.bytes);
		}
		plx_test::LogCapture log;
		const int ret = BtpbFileOp::load_bank(path.c_str(), _target, nullptr, false);
		EXPECT_NE(0, ret) << c.what;
		ASSERT_EQ(1u, log.lines().size()) << c.what;
		EXPECT_EQ(3, log.lines() [0].level) << c.what;
		EXPECT_EQ("BtpbFileOp::load_bank the bank file " + path + " is refused: " + c.why + " (code " + std::to_string(ret) + ").",
			log.lines() [0].msg);
	}
	plx_test::LogCapture log;
	EXPECT_EQ(0, BtpbFileOp::load_bank(_path.c_str(), _target, nullptr, false));
	EXPECT_TRUE(log.lines().empty());
}

TEST_F(BtpbFileOpTest, err_1004_header_cannot_be_written_and_the_old_file_stays)
{
	{
		plx_test::FileSizeLimit limit(4);
		EXPECT_EQ(BtpbFileOp::Err_HEADER_WRITE, BtpbFileOp::save_bank(_path.c_str(), _target));
	}
	EXPECT_EQ(_file, read_file(_path));
}

TEST_F(BtpbFileOpTest, err_1005_short_header)
{
	EXPECT_EQ(BtpbFileOp::Err_HEADER_READ, load_bytes({ 'B', 'T', 'P', 'B', 0, 0, 0 }));
	expect_target_unchanged("file");
	EXPECT_EQ(BtpbFileOp::Err_HEADER_READ, BtpbFileOp::load_bank_mem(_file.data(), 7, _target, nullptr, false));
	expect_target_unchanged("memory");
}

TEST_F(BtpbFileOpTest, err_1006_bank_without_one_stride_is_not_saved_and_the_old_file_stays)
{
	BankManager uneven = make_bank(2, 2, "U");
	uneven[1].set_nbr_param(3);
	EXPECT_EQ(BtpbFileOp::Err_IMAGE_WRITER, BtpbFileOp::save_bank(_path.c_str(), uneven));
	EXPECT_EQ(BtpbFileOp::Err_IMAGE_WRITER, BtpbFileOp::save_bank(_path.c_str(), BankManager(0)));
	EXPECT_EQ(_file, read_file(_path));
	EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(_dir.path()), std::filesystem::directory_iterator()));
}

TEST_F(BtpbFileOpTest, err_1007_unreadable_image)
{
	std::vector<uint8_t> bytes = _file;
	put_u32(bytes, 8, 0x80000000);  // negative program count
	EXPECT_EQ(BtpbFileOp::Err_IMAGE_READER, load_bytes(bytes));
	expect_target_unchanged("negative count");

	bytes = _file;
	put_u32(bytes, 8 + 8 + 8, 1000);  // extra bytes past the image
	EXPECT_EQ(BtpbFileOp::Err_IMAGE_READER, load_bytes(bytes));
	expect_target_unchanged("extra bytes");
}

TEST_F(BtpbFileOpTest, err_1008_image_cannot_be_written_and_the_old_file_stays)
{
	{
		plx_test::FileSizeLimit limit(20);
		EXPECT_EQ(BtpbFileOp::Err_IMAGE_WRITE, BtpbFileOp::save_bank(_path.c_str(), _target));
	}
	EXPECT_EQ(_file, read_file(_path));
	EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(_dir.path()), std::filesystem::directory_iterator()));
}

TEST_F(BtpbFileOpTest, err_1009_size_field_beyond_the_file_or_negative)
{
	std::vector<uint8_t> bytes = _file;
	put_u32(bytes, 4, uint32_t(_file.size() - 8 + 1));
	EXPECT_EQ(BtpbFileOp::Err_IMAGE_READ, load_bytes(bytes));
	expect_target_unchanged("one byte short");

	put_u32(bytes, 4, 0x7FFFFFFF);
	EXPECT_EQ(BtpbFileOp::Err_IMAGE_READ, load_bytes(bytes));
	expect_target_unchanged("huge");

	put_u32(bytes, 4, 0x80000000);
	EXPECT_EQ(BtpbFileOp::Err_IMAGE_READ, load_bytes(bytes));
	expect_target_unchanged("negative");
}

TEST_F(BtpbFileOpTest, err_1010_wrong_magic)
{
	std::vector<uint8_t> bytes = _file;
	bytes[3] = 'X';
	EXPECT_EQ(BtpbFileOp::Err_MAGIC, load_bytes(bytes));
	expect_target_unchanged("file");
	EXPECT_EQ(BtpbFileOp::Err_MAGIC, BtpbFileOp::load_bank_mem(bytes.data(), long(bytes.size()), _target, nullptr, false));
	expect_target_unchanged("memory");
}

TEST_F(BtpbFileOpTest, err_1011_and_1012_layout_check)
{
	const std::string path = _dir.file("eleven.btpb");
	ASSERT_EQ(0, BtpbFileOp::save_bank(path.c_str(), make_bank(11, 1216, "E")));
	BankManager twelve = make_bank(12, 1216, "T");
	EXPECT_EQ(BtpbFileOp::Err_LAYOUT_NBR_PROG, BtpbFileOp::load_bank(path.c_str(), twelve, nullptr, true));
	EXPECT_STREQ("T11", twelve[11].get_name());

	BankManager other = make_bank(12, 1216, "O");
	other[7].set_nbr_param(1215);
	ASSERT_EQ(0, BtpbFileOp::save_bank(path.c_str(), make_bank(12, 1216, "E")));
	EXPECT_EQ(BtpbFileOp::Err_LAYOUT_NBR_PARAM, BtpbFileOp::load_bank(path.c_str(), other, nullptr, true));
	EXPECT_STREQ("O0", other[0].get_name());

	// Without the check the same files load.
	EXPECT_EQ(0, BtpbFileOp::load_bank(path.c_str(), other, nullptr, false));
	EXPECT_STREQ("E0", other[0].get_name());
	EXPECT_EQ(0, BtpbFileOp::load_bank(path.c_str(), twelve, nullptr, true));
}

// An image whose program 5 holds one parameter less (its record shorter
// within the stride): the layout check names it before anything changes, a
// converter may even it out, and a bank left uneven is refused.
TEST_F(BtpbFileOpTest, a_shorter_program_meets_the_converter_and_the_layout_check_first)
{
	const std::string path = _dir.file("short5.btpb");
	ASSERT_EQ(0, BtpbFileOp::save_bank(path.c_str(), make_bank(12, 1216, "E")));
	std::vector<uint8_t> bytes = read_file(path);
	const size_t stride = ProgramSlot::get_object_size_from_param(1216, 0);
	const size_t count_pos = 8 + 8 + 5 * stride + 6;     // file head, image head, record 5, n
	ASSERT_EQ(1216, (bytes[count_pos] << 8) | bytes[count_pos + 1]);
	bytes[count_pos + 1] = uint8_t(1215 & 0xFF);
	write_file(path, bytes);

	BankManager target = make_bank(12, 1216, "T");
	EXPECT_EQ(BtpbFileOp::Err_LAYOUT_NBR_PARAM, BtpbFileOp::load_bank(path.c_str(), target, nullptr, true));
	EXPECT_EQ(BtpbFileOp::Err_LAYOUT_NBR_PARAM, BtpbFileOp::load_bank_mem(bytes.data(), long(bytes.size()), target, nullptr, true));
	EXPECT_EQ(BtpbFileOp::Err_IMAGE_READER, BtpbFileOp::load_bank(path.c_str(), target, nullptr, false));
	EXPECT_STREQ("T5", target[5].get_name());
	EXPECT_EQ(1216, target[5].get_nbr_param());

	Converter refuse(false);
	EXPECT_EQ(BtpbFileOp::Err_CONVERTER, BtpbFileOp::load_bank(path.c_str(), target, &refuse, true));
	EXPECT_EQ(1, refuse._nbr_call);

	class Widen : public BankConverterInterface
	{
	public:
		bool convert_bank(BankManager& bank) override
		{
			for (int i = 0; i < bank.get_nbr_prog(); ++i)
			{
				bank[i].set_nbr_param(1216);
			}
			return true;
		}
		bool convert_prog(ProgramSlot&) override { return true; }
	} widen;
	EXPECT_EQ(0, BtpbFileOp::load_bank(path.c_str(), target, &widen, true));
	EXPECT_STREQ("E5", target[5].get_name());
	EXPECT_EQ(1216, target[5].get_nbr_param());
	EXPECT_TRUE(target.has_even_records());
}

TEST_F(BtpbFileOpTest, err_1013_converter_refuses)
{
	Converter refuse(false);
	EXPECT_EQ(BtpbFileOp::Err_CONVERTER, BtpbFileOp::load_bank(_path.c_str(), _target, &refuse, false));
	EXPECT_EQ(1, refuse._nbr_call);
	expect_target_unchanged("refused");

	Converter accept(true);
	ASSERT_EQ(0, BtpbFileOp::load_bank(_path.c_str(), _target, &accept, false));
	EXPECT_STREQ("Converted", _target[0].get_name());
}

TEST_F(BtpbFileOpTest, memory_reader_ignores_the_size_field_and_stays_within_the_data)
{
	std::vector<uint8_t> bytes = _file;
	put_u32(bytes, 4, 3);
	ASSERT_EQ(0, BtpbFileOp::load_bank_mem(bytes.data(), long(bytes.size()), _target, nullptr, false));
	EXPECT_STREQ("File1", _target[1].get_name());

	BankManager keep = make_bank(3, 1, "Target");
	for (size_t len = 8; len < _file.size(); ++len)
	{
		// Exactly sized copy: an over-read trips the address sanitizer.
		std::vector<uint8_t> data(_file.begin(), _file.begin() + long(len));
		EXPECT_EQ(BtpbFileOp::Err_IMAGE_READER, BtpbFileOp::load_bank_mem(data.data(), long(len), keep, nullptr, false)) << len;
		ASSERT_EQ(3, keep.get_nbr_prog());
	}
}

// Every truncation and a few thousand random damages of a valid bank resource:
// each load either succeeds with programs that fit their stride or fails with
// the reader's code and leaves the target as it was. Exactly sized copies let
// the address sanitizer see any read past the data.
TEST(BtpbFileOp, damaged_resources_load_or_fail_cleanly)
{
	BankManager src(3);
	for (int i = 0; i < 3; ++i)
	{
		src[i].set_name("Src" + std::to_string(i));
		src[i].set_nbr_param(4);
		src[i].set_param(1, 0.25f);
		src[i].set_extra_byte_size(5);
	}
	std::vector<uint8_t> good(8 + size_t(src.get_object_size()));
	std::memcpy(good.data(), "BTPB", 4);
	put_u32(good, 4, uint32_t(src.get_object_size()));
	ASSERT_EQ(0, src.write_to_memory(good.data() + 8));
	const std::vector<uint8_t> target_image = plx_test::write_image(make_bank(2, 3, "T"));

	auto check = [&](std::vector<uint8_t> const& bytes, std::string const& what)
	{
		std::vector<uint8_t> data(bytes);
		BankManager target = make_bank(2, 3, "T");
		const int ret = BtpbFileOp::load_bank_mem(data.data(), long(data.size()), target, nullptr, false);
		if (ret != 0)
		{
			EXPECT_TRUE(ret == BtpbFileOp::Err_HEADER_READ || ret == BtpbFileOp::Err_MAGIC || ret == BtpbFileOp::Err_IMAGE_READER) << what << ret;
			EXPECT_EQ(target_image, plx_test::write_image(target)) << what;
			return;
		}
		// Values and extra bytes of a program lie within its record's stride.
		const long stride = long(plx_test::get_u32(data, 12));
		for (int i = 0; i < target.get_nbr_prog(); ++i)
		{
			EXPECT_LE(12 + 4L * target[i].get_nbr_param() + target[i].get_extra_byte_size(), stride) << what;
		}
	};

	for (size_t len = 0; len <= good.size(); ++len)
	{
		check(std::vector<uint8_t>(good.begin(), good.begin() + long(len)), "length " + std::to_string(len));
	}

	plx_test::Mutator mutator(12345);
	for (int iter = 0; iter < 3000; ++iter)
	{
		const std::vector<uint8_t> data = mutator.mutate(good);
		check(data, "mutation " + std::to_string(iter));
	}
}

TEST(BtpbFileOp, check_header_points_behind_the_header)
{
	uint8_t raw[12] = { 'B', 'T', 'P', 'B', 0xFF, 0xFF, 0xFF, 0xFE, 1, 2, 3, 4 };
	const uint8_t* image = nullptr;
	long size = 0;
	ASSERT_EQ(0, BtpbFileOp::check_header(reinterpret_cast<BtpbFileHeader const*>(raw), image, size));
	EXPECT_EQ(raw + 8, image);
	EXPECT_EQ(-2L, size);

	raw[0] = 'b';
	EXPECT_EQ(BtpbFileOp::Err_MAGIC, BtpbFileOp::check_header(reinterpret_cast<BtpbFileHeader const*>(raw), image, size));
}
