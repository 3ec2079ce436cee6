#include "basic/ConfKeyData.h"
#include "basic/ConfKeyFactory.h"
#include "basic/ConfKeyMulti.h"
#include "basic/SettingMgrInterface.h"
#include "mppi/host/BankConverterInterface.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/BkgInterface.h"
#include "mppi/host/BtpbFileOp.h"
#include "mppi/host/FileNamePredicateCi.h"
#include "mppi/host/HostDspInterface.h"
#include "mppi/host/MetaPDirScanner.h"
#include "mppi/host/MetaPLoader.h"
#include "mppi/host/MetaPLoaderDspInterface.h"
#include "mppi/host/MetaPLoaderReqInterface.h"
#include "mppi/host/MetaPProgChangeDspPart.h"
#include "mppi/midi/MidiReceiverSyncInterface.h"
#include "mppi/host/ProgramSlot.h"
#include "sys/SimpleMessageBox.h"

#include "lib/mppi/support/DspStub.h"
#include "support/LogCapture.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <thread>
#include <string>
#include <vector>

using namespace mppi;

namespace
{

BankManager make_bank(int nbr_prog, const std::string& prefix)
{
	BankManager bank(nbr_prog);
	for (int i = 0; i < nbr_prog; ++i)
	{
		bank[i].set_name(prefix + std::to_string(i));
		bank[i].set_nbr_param(2);
	}
	return bank;
}

void write_text(const std::string& path, const std::string& text)
{
	std::ofstream(path, std::ios::binary) << text;
}

class AcceptingConverter : public BankConverterInterface
{
public:
	bool convert_bank(BankManager&) override { return true; }
	bool convert_prog(ProgramSlot&) override { return true; }
};

// Records what the adapter is given.
class MetaHostStub : public HostDspInterface
{
public:
	int init() override { return 0; }
	double get_property(const char*) const override { return 0.0; }
	void get_time_info(TimeInfo&) const override {}
	bool is_input_connected(int, int) const override { return false; }
	bool is_output_connected(int, int) const override { return false; }
	MidiMgr* use_midi_interface() override { return nullptr; }
	void* use_copperlan_mgr() override { return nullptr; }
	bool is_param_free(int, int) override { return true; }
	bool reserve_param(int, int) override { return true; }
	bool release_param(int, int) override { return true; }
	bool set_param(int, float, int) override { return true; }
	bool set_param_host_only(int, float, int) override { return true; }
	bool set_param_pi_only(int, float, int) override { return true; }
	void take_program(int) override {}
	void set_program(ProgramSlot const& prog, int priority) override
	{
		_prog_name = prog.get_name();
		_priority = priority;
	}
	ParamReorder* use_param_reorder() override { return nullptr; }
	void update_bank(BankManager const& bank) override
	{
		++_nbr_bank;
		_first_name = (bank.get_nbr_prog() > 0) ? bank[0].get_name() : "";
		_nbr_prog = bank.get_nbr_prog();
	}

	int _nbr_bank = 0;
	int _nbr_prog = 0;
	int _priority = 0;
	std::string _first_name;
	std::string _prog_name;

protected:
	int do_start_bkg_thread() override { return 0; }
	void do_stop_bkg_thread() override {}
	std::string do_get_plugin_dir() override { return std::string(); }
};

class MetaPart : public plx_test::DspStub, public MetaPProgChangeDspPart
{
public:
	HostDspInterface* get_host() const override { return &_host; }

	mutable MetaHostStub _host;
	mutable AcceptingConverter _conv;

protected:
	BankConverterInterface& do_get_converter() const override { return _conv; }
};

class BoxRecorder : public sys::SimpleMessageBox::Presenter
{
public:
	BoxRecorder() { sys::SimpleMessageBox::set_presenter(this); }
	~BoxRecorder() override { sys::SimpleMessageBox::set_presenter(nullptr); }
	int present(const std::string& title, const std::string& text, sys::SimpleMessageBox::Type, int) override
	{
		_log.push_back(title + ": " + text);
		return 1;
	}
	std::vector<std::string> _log;
};

class MetaPLoaderTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_EQ(0, _part.init_prog_change("jxv"));
	}

	// Writes the bank under the folder and returns its path.
	std::string bank_file(const std::string& rel, int nbr_prog = 2)
	{
		const std::string path = _dir.file(rel);
		EXPECT_EQ(0, BtpbFileOp::save_bank(path.c_str(), make_bank(nbr_prog, rel + ":")));
		return path;
	}
	void mkdir(const std::string& rel) { ASSERT_EQ(0, ::mkdir(_dir.file(rel).c_str(), 0755)); }
	void tick() { _part.use_metapatch_loader_bkg()->process(); }
	void prog_change(int chn, long prog)
	{
		EXPECT_EQ(1, _part.use_metapatch_loader_dsp()->use_midi_filter().send_midi_program_change(chn, prog));
	}
	MetaPLoader& loader() { return *static_cast<MetaPLoader*>(_part.use_metapatch_loader_settings()); }
	std::map<int, std::string> scan(std::string const& folder)
	{
		_part.use_metapatch_loader_req()->dir_scan_req(folder);
		tick();
		return loader().use_prog_map();
	}

	plx_test::TempDir _dir;
	MetaPart _part;
	BoxRecorder _box;
};

TEST_F(MetaPLoaderTest, ScanNumbersValidFilesDepthFirstInNameOrder)
{
	const std::string b = bank_file("b.jxv");
	const std::string a = bank_file("A.JXV");
	write_text(_dir.file("c.txt"), "not a bank");
	write_text(_dir.file("broken.jxv"), "not a bank either");
	bank_file("jxv");
	bank_file("x.jxv.bak");
	mkdir("sub");
	mkdir("sub/deeper");
	mkdir("Alpha");
	const std::string x = bank_file("sub/x.jxv");
	const std::string y = bank_file("sub/deeper/y.jXv");
	const std::string z = bank_file("Alpha/z.jxv");
	// A link loop and a link to a bank: neither is followed as a folder.
	ASSERT_EQ(0, ::symlink(_dir.path().c_str(), _dir.file("sub/loop").c_str()));
	ASSERT_EQ(0, ::symlink(_dir.path().c_str(), _dir.file("sub/loop.jxv").c_str()));
	// Unreadable, unless the tests run as root.
	const std::string locked = bank_file("sub/locked.jxv");
	ASSERT_EQ(0, ::chmod(locked.c_str(), 0));
	const bool root = (::access(locked.c_str(), R_OK) == 0);

	const std::map<int, std::string> map = scan(_dir.path());
	std::vector<std::string> expected { a, b, z };
	if (root)
	{
		expected.push_back(locked);
	}
	expected.push_back(x);
	expected.push_back(y);
	ASSERT_EQ(expected.size(), map.size());
	for (size_t k = 0; k < expected.size(); ++k)
	{
		EXPECT_EQ(expected[k], map.at(int(k))) << k;
	}
	ASSERT_EQ(1u, _box._log.size());
	EXPECT_EQ("Mapping done: " + std::to_string(expected.size()) + " meta patches mapped.", _box._log[0]);
}

TEST_F(MetaPLoaderTest, MissingFolderMapsNothing)
{
	bank_file("a.jxv");
	EXPECT_EQ(1u, scan(_dir.path()).size());
	EXPECT_TRUE(scan(_dir.file("nowhere")).empty());
	EXPECT_EQ("Mapping done: 0 meta patches mapped.", _box._log.back());
	// No request, no scan.
	tick();
	EXPECT_EQ(2u, _box._log.size());
}

TEST_F(MetaPLoaderTest, ProgramChangeLoadsTheMappedBankInTheBackground)
{
	bank_file("a.jxv");
	const std::string b = bank_file("b.jxv", 3);
	bank_file("c.jxv");
	scan(_dir.path());

	prog_change(3, 5);
	tick();
	EXPECT_EQ(0, _part._host._nbr_bank);

	// The request waits for the background step, which gives the bank to
	// the adapter on the main thread.
	EXPECT_TRUE(_part.use_metapatch_loader_bkg()->is_idle());
	prog_change(0, 1);
	EXPECT_FALSE(_part.use_metapatch_loader_bkg()->is_idle());
	EXPECT_EQ(0, _part._host._nbr_bank);
	tick();
	EXPECT_TRUE(_part.use_metapatch_loader_bkg()->is_idle());
	EXPECT_EQ(1, _part._host._nbr_bank);
	EXPECT_EQ(3, _part._host._nbr_prog);
	EXPECT_EQ("b.jxv:0", _part._host._prog_name);
	EXPECT_EQ(125, _part._host._priority);
	tick();
	EXPECT_EQ(1, _part._host._nbr_bank);

	// Two requests before a tick: the last wins.
	prog_change(0, 0);
	prog_change(0, 2);
	tick();
	EXPECT_EQ("c.jxv:0", _part._host._prog_name);
	EXPECT_EQ(2, _part._host._nbr_bank);

	// Two loads: the adapter hears both, the newer last (its double buffer
	// gives the audio thread only the newer).
	loader().load_metapatch(_dir.file("a.jxv").c_str());
	loader().load_metapatch(b.c_str());
	EXPECT_EQ(4, _part._host._nbr_bank);
	EXPECT_EQ("b.jxv:0", _part._host._prog_name);
}

TEST_F(MetaPLoaderTest, FileThatNoLongerLoadsLeavesTheBank)
{
	const std::string a = bank_file("a.jxv");
	scan(_dir.path());
	write_text(a, "damaged");
	{
		// The refusal is named in the log, once.
		plx_test::LogCapture log;
		prog_change(0, 0);
		tick();
		ASSERT_EQ(1u, log.lines().size());
		EXPECT_EQ(3, log.lines() [0].level);
		EXPECT_EQ("BtpbFileOp::load_bank the bank file " + a + " is refused: it is shorter than a bank file's header (code -1005).", log.lines() [0].msg);
	}
	EXPECT_EQ(0, _part._host._nbr_bank);
	// Banks beyond 127 through bank select; and no map entry means nothing.
	prog_change(0, 128 * 3 + 1);
	tick();
	EXPECT_EQ(0, _part._host._nbr_bank);
}

TEST_F(MetaPLoaderTest, MapRoundTripsThroughTheSettingsFile)
{
	bank_file("a.jxv");
	mkdir("d");
	bank_file("d/b b.jxv");
	const std::map<int, std::string> map = scan(_dir.path());
	basic::SettingMgrInterface mgr;
	mgr.register_client(*_part.use_metapatch_loader_settings());
	const std::string path = _dir.file("settings.txt");
	ASSERT_EQ(0, mgr.save_settings(path));

	MetaPart other;
	basic::SettingMgrInterface mgr2;
	mgr2.register_client(*other.use_metapatch_loader_settings());
	ASSERT_EQ(0, mgr2.load_settings(path));
	EXPECT_EQ(map, static_cast<MetaPLoader*>(other.use_metapatch_loader_settings())->use_prog_map());
}

TEST_F(MetaPLoaderTest, SettingsChildrenNeedALeadingNumber)
{
	basic::ConfKeyMulti root;
	basic::ConfKeyMulti key(MetaPLoader::SETTINGS_KEY);
	const char* const names[] = { "3", "07", "x", "-1", "12abc", "99999999999", "3" };
	const char* const paths[] = { "p3", "p7", "px", "pm", "p12", "pbig", "p3b" };
	for (int k = 0; k < 7; ++k)
	{
		key.push_back(basic::ConfKeyData(names[k], paths[k]));
	}
	key.push_back(basic::ConfKeyMulti("5"));
	root.push_back(key);
	ASSERT_EQ(0, loader().load_settings(root));
	const std::map<int, std::string> expected { { 3, "p3b" }, { 7, "p7" }, { 12, "p12" } };
	EXPECT_EQ(expected, loader().use_prog_map());

	// A data key of that name is no map: the map stays.
	basic::ConfKeyMulti other_root;
	other_root.push_back(basic::ConfKeyData(MetaPLoader::SETTINGS_KEY, "x"));
	ASSERT_EQ(0, loader().load_settings(other_root));
	EXPECT_EQ(expected, loader().use_prog_map());

	// An empty map is written as an empty key and read back as empty.
	root.push_back(basic::ConfKeyMulti("other"));
	basic::ConfKeyMulti empty_root;
	MetaPart fresh;
	ASSERT_EQ(0, fresh.use_metapatch_loader_settings()->save_settings(empty_root));
	ASSERT_EQ(0, fresh.use_metapatch_loader_settings()->save_settings(empty_root));
	ASSERT_EQ(1, empty_root.get_nbr_keys());
	ASSERT_EQ(0, loader().load_settings(empty_root));
	EXPECT_TRUE(loader().use_prog_map().empty());
}

TEST(FileNamePredicateCi, FilesFirstThenUpperCaseCodePoints)
{
	const struct { const char* a; const char* b; int cmp; } cases[] = {
		{ "a", "B", -1 }, { "B", "a", 1 }, { "abc", "ABC", 0 }, { "ab", "abc", -1 },
		{ "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", 0 }, { "z", "\xC3\xA9", -1 }, { "", "a", -1 },
		{ "\xFF", "\xFE", 1 }
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.cmp, FileNamePredicateCi::compare_names(c.a, c.b)) << c.a << " " << c.b;
	}
	const std::vector<brn::util::FileDescriptor> list {
		brn::util::FileDescriptor("a", {}, {}, 0, brn::util::FileDescriptor::Flag_DIRECTORY),
		brn::util::FileDescriptor("z", {}, {}, 0, 0)
	};
	const FileNamePredicateCi pred(list);
	EXPECT_TRUE(pred(1, 0));
	EXPECT_FALSE(pred(0, 1));
	EXPECT_FALSE(pred(1, 1));
}

TEST(MetaPDirScanner, ExtensionsCompareWithoutCase)
{
	EXPECT_EQ("jxv", MetaPDirScanner::keep_extension_only("a.b.jxv"));
	EXPECT_EQ("", MetaPDirScanner::keep_extension_only("jxv"));
	EXPECT_EQ("", MetaPDirScanner::keep_extension_only("a."));
	EXPECT_EQ(0, MetaPDirScanner::check_file_name("A.JxV", "jxv"));
	EXPECT_EQ(-1, MetaPDirScanner::check_file_name("x.jxv.bak", "jxv"));
	EXPECT_EQ(-1, MetaPDirScanner::check_file_name("jxv", "jxv"));
	// With no extension asked for, names without one match.
	EXPECT_EQ(0, MetaPDirScanner::check_file_name("jxv", ""));
	EXPECT_EQ(0, MetaPDirScanner::check_file_name("x.", ""));
}

TEST(MetaPProgChangeDspPart, FacesOfOneLoader)
{
	MetaPart part;
	EXPECT_EQ(0, part.init_prog_change(""));
	void* settings = dynamic_cast<void*>(part.use_metapatch_loader_settings());
	EXPECT_EQ(settings, dynamic_cast<void*>(part.use_metapatch_loader_bkg()));
	EXPECT_EQ(settings, dynamic_cast<void*>(part.use_metapatch_loader_dsp()));
	EXPECT_EQ(settings, dynamic_cast<void*>(part.use_metapatch_loader_req()));
	EXPECT_EQ(static_cast<DspInterface*>(&part), part.use_metapatch_loader_bkg()->get_dsp());
	part.restore_prog_change();
}

// Damaged settings texts and bank files: the map and the adapter's bank only
// change for what reads whole.
TEST_F(MetaPLoaderTest, SeededMutationsOfSettingsAndBanks)
{
	const std::string good = std::string("root\n{\n\t") + MetaPLoader::SETTINGS_KEY
		+ "\n\t{\n\t\t0 = \"/a/b.jxv\"\n\t\t12 = \"c d.jxv\"\n\t}\n}\n";
	std::mt19937 gen(3207);
	const std::string alphabet = "{}=\"\n\t 0123456789-x/\\";
	for (int n = 0; n < 400; ++n)
	{
		std::string text = good;
		const int nbr_edit = 1 + int(gen() % 4);
		for (int e = 0; e < nbr_edit && !text.empty(); ++e)
		{
			const size_t pos = gen() % text.size();
			switch (gen() % 3)
			{
			case 0: text[pos] = alphabet[gen() % alphabet.size()]; break;
			case 1: text.erase(pos, 1 + gen() % 3); break;
			default: text.insert(pos, 1, alphabet[gen() % alphabet.size()]); break;
			}
		}
		std::unique_ptr<basic::ConfKeyInterface> key;
		try
		{
			key.reset(basic::ConfKeyFactory::get_instance().create_key(text));
		}
		catch (std::exception const&)
		{
			continue;
		}
		basic::ConfKeyMulti* root_ptr = dynamic_cast<basic::ConfKeyMulti*>(key.get());
		if (root_ptr != nullptr)
		{
			EXPECT_EQ(0, loader().load_settings(*root_ptr));
			for (auto const& entry : loader().use_prog_map())
			{
				EXPECT_GE(entry.first, 0);
			}
		}
	}

	const std::string path = bank_file("m.jxv", 2);
	std::vector<char> bytes;
	{
		std::ifstream f(path, std::ios::binary);
		bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
	}
	ASSERT_FALSE(bytes.empty());
	int nbr_loaded = 0;
	for (int n = 0; n < 300; ++n)
	{
		std::vector<char> m = bytes;
		if (gen() % 4 == 0)
		{
			m.resize(gen() % m.size());
		}
		for (int e = 0; e < 1 + int(gen() % 3) && !m.empty(); ++e)
		{
			m[gen() % m.size()] = char(gen());
		}
		{
			std::ofstream f(path, std::ios::binary | std::ios::trunc);
			f.write(m.data(), std::streamsize(m.size()));
		}
		const int before = _part._host._nbr_bank;
		loader().load_metapatch(path.c_str());
		if (_part._host._nbr_bank != before)
		{
			++nbr_loaded;
			EXPECT_GT(_part._host._nbr_prog, 0);
		}
	}
	EXPECT_LT(nbr_loaded, 300);
}

}  // namespace

namespace
{

// Counts on the main thread only; read after the join.
class CountingHost : public MetaHostStub
{
public:
	void update_bank(BankManager const& bank) override
	{
		_count.fetch_add(1, std::memory_order_release);
		_names_ok = _names_ok && bank.get_nbr_prog() > 0 && std::string(bank[0].get_name()).find(":0") != std::string::npos;
	}
	bool _names_ok = true;
	std::atomic<int> _count { 0 };
};

class ThreadPart : public plx_test::DspStub, public MetaPProgChangeDspPart
{
public:
	HostDspInterface* get_host() const override { return &_host; }
	mutable CountingHost _host;
	mutable AcceptingConverter _conv;

protected:
	BankConverterInterface& do_get_converter() const override { return _conv; }
};

}  // namespace

// Program changes arrive on the audio thread while the background step scans
// and loads and gives the banks to the adapter.
TEST(MetaPLoaderThreads, banks_cross_to_the_audio_thread)
{
	plx_test::TempDir dir;
	for (const char* name : { "a.jxv", "b.jxv", "c.jxv" })
	{
		ASSERT_EQ(0, BtpbFileOp::save_bank(dir.file(name).c_str(), make_bank(2, std::string(name) + ":")));
	}
	BoxRecorder box;
	ThreadPart part;
	ASSERT_EQ(0, part.init_prog_change("jxv"));
	part.use_metapatch_loader_req()->dir_scan_req(dir.path());
	part.use_metapatch_loader_bkg()->process();

	std::atomic<bool> done { false };
	std::thread audio([&] {
		MidiReceiverSyncInterface& filter = part.use_metapatch_loader_dsp()->use_midi_filter();
		for (int i = 0; ! done.load(std::memory_order_acquire); ++i)
		{
			if (i % 16 == 0)
			{
				filter.send_midi_program_change(0, (i / 16) % 4);
			}
		}
	});
	// Bounded: the audio thread runs freely, so some banks cross well before.
	for (int k = 0; k < 200000 && part._host._count.load(std::memory_order_acquire) < 20; ++k)
	{
		part.use_metapatch_loader_bkg()->process();
		std::this_thread::yield();
		if (k % 100 == 0)
		{
			part.use_metapatch_loader_req()->dir_scan_req(dir.path());
		}
	}
	done.store(true, std::memory_order_release);
	audio.join();
	EXPECT_GT(part._host._count.load(), 0);
	EXPECT_TRUE(part._host._names_ok);
}
