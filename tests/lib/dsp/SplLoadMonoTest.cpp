/*
 * Checks the request record, then runs the background loader on samples held in memory. A test
 * pushes a request into a port, calls process() and pops the answers from the same port. In
 * between, Factory makes a LoadObj from the request, whose do_load() lets a MemReader feed the
 * mip-map builder and ends in an available or a failed state. The file table is shared by
 * reference from the test down to the reader, so it has to be declared before the factory and the
 * loader.
 */
#include "SplDataTestUtil.h"

#include "basic/BkgLoadMsg.h"
#include "basic/BkgLoadObjFactoryInterface.h"
#include "basic/BkgLoadObjInterface.h"
#include "dsp/SplLoadMono.h"
#include "dsp/SplLoadMonoSpInterface.h"
#include "dsp/SplLoadObjInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

typedef std::map<std::string, std::vector<float> > FileTable;

// Reads "files" from memory, one channel, cyclically as the engine does.
class MemReader : public dsp::SplLoadMonoSpInterface<plx_test::SplData>
{
public:
	explicit MemReader(FileTable const& files) : _files(files) {}

	int restart(long pos) override
	{
		_pos = pos;
		return 0;
	}
	int get_block(float* buf, long nbr_spl) override
	{
		const long len = long(_spl_ptr->size());
		for (long i = 0; i < nbr_spl; ++i)
		{
			long j = (_pos + i) % len;
			// A negative position leaves a negative remainder, which is moved up by one length: -1
			// in 300 samples reads sample 299.
			j += (j < 0) ? len : 0;
			buf[i] = (*_spl_ptr)[j];
		}
		_pos += nbr_spl;
		return 0;
	}
	void store_block(short* dst, float const* src, long nbr_spl) override
	{
		for (long i = 0; i < nbr_spl; ++i)
		{
			// Scaling by 32767 keeps 1.0 within 16 bits without a clip; the cast drops the
			// fraction, so 0.25 gives 8191.
			dst[i] = short(src[i] * 32767.0f);
		}
	}
	void stop() override { ++_nbr_stop; }

	FileTable const& _files;
	std::vector<float> const* _spl_ptr = nullptr;
	long _pos = 0;
	int _nbr_stop = 0;

private:
	void do_set_info(char const* path, int chn) override
	{
		const auto it = _files.find(path);
		// An unknown path or a channel other than 0 leaves a null pointer, which do_load() has to
		// test before get_block() uses it.
		_spl_ptr = (it != _files.end() && chn == 0) ? &it->second : nullptr;
	}
};

// The engine's load sequence, as far as the library takes part.
class LoadObj : public basic::BkgLoadObjInterface
{
public:
	LoadObj(dsp::SplLoadObjInfo const& info, FileTable const& files)
	:	_key(info.get_key()), _path(info.get_pathname()), _chn(info.get_chn_info()), _files(files)
	{
	}

	plx_test::SplStorage _data { 1000, 1000 };

private:
	long do_get_key() const override { return _key; }
	void do_change_loading_info(basic::BkgLoadObjInfoInterface& info) override
	{
		// The cast is unchecked, so info has to be of the type that Factory::do_create() accepts.
		auto& spl_info = static_cast<dsp::SplLoadObjInfo&>(info);
		_path = spl_info.get_pathname();
		_chn = spl_info.get_chn_info();
	}
	State do_get_state() const override { return _state; }
	void* do_get_handle() override { return this; }
	void do_load() override
	{
		MemReader reader(_files);
		reader.set_info(_path.c_str(), _chn);
		// An empty sample counts as a failure here, because get_block() divides by its length.
		if (reader._spl_ptr == nullptr || reader._spl_ptr->empty())
		{
			_state = State_FAILED;
			return;
		}
		_data.init(long(reader._spl_ptr->size()));
		plx_test::MipMapper mm;
		_state = (mm.build_mipmaps(_data.use_sample_data(), reader) == 0) ? State_AVAILABLE : State_FAILED;
	}

	long _key;
	std::string _path;
	int _chn;
	FileTable const& _files;
	State _state = State_MISSING;
};

class Factory : public basic::BkgLoadObjFactoryInterface
{
public:
	explicit Factory(FileTable const& files) : _files(files) {}
	FileTable const& _files;

private:
	basic::BkgLoadObjInterface* do_create(basic::BkgLoadObjInfoInterface& info) override
	{
		auto* spl_info = dynamic_cast<dsp::SplLoadObjInfo*>(&info);
		// Another kind of request gives a null pointer instead of an object.
		return (spl_info != nullptr) ? new LoadObj(*spl_info, _files) : nullptr;
	}
};

// Final states received on a port, by key.
std::map<long, basic::BkgLoadObjInterface::State> drain(basic::BkgLoadBidiPort& port)
{
	std::map<long, basic::BkgLoadObjInterface::State> states;
	basic::BkgLoadMsg msg;
	// The queue is emptied, so the next call sees just the later answers. State messages other
	// than a failure are passed over, and if a key has several answers the last one stands.
	while (port.use_svr_to_cli().pop(msg))
	{
		if (msg._type == basic::BkgLoadMsg::Type_SVR_READY)
		{
			states[msg._content._svr_ready._key] = basic::BkgLoadObjInterface::State_AVAILABLE;
		}
		else if (msg._type == basic::BkgLoadMsg::Type_SVR_STATE_OBJ
		      && msg._content._svr_state_obj._state == basic::BkgLoadObjInterface::State_FAILED)
		{
			states[msg._content._svr_state_obj._key] = basic::BkgLoadObjInterface::State_FAILED;
		}
	}
	return states;
}

}  // namespace

TEST(SplLoadObjInfo, a_fresh_record_is_empty_and_set_info_stores_the_request)
{
	dsp::SplLoadObjInfo info;
	EXPECT_EQ(0, info.get_key());
	EXPECT_EQ(-1, info.get_chn_info());
	EXPECT_STREQ("", info.get_pathname());

	EXPECT_EQ(0, info.set_info(42, "/samples/a.wav", 1));
	EXPECT_EQ(42, info.get_key());
	EXPECT_EQ(1, info.get_chn_info());
	EXPECT_STREQ("/samples/a.wav", info.get_pathname());

	// 1023 characters is the longest path accepted; the next test shows 1024 refused.
	const std::string longest(1023, 'x');
	EXPECT_EQ(0, info.set_info(7, longest.c_str(), 0));
	EXPECT_EQ(longest, info.get_pathname());
}

TEST(SplLoadObjInfo, a_path_too_long_is_refused_rather_than_cut)
{
	for (size_t len : { size_t(1024), size_t(1500) })
	{
		dsp::SplLoadObjInfo info;
		// An earlier path is stored first, to show that a refusal clears it while still taking the
		// new key and channel.
		info.set_info(1, "/samples/old.wav", 0);
		const std::string path(len, 'y');
		EXPECT_EQ(dsp::SplLoadObjInfo::Err_PATH_TOO_LONG, info.set_info(9, path.c_str(), 2)) << len;
		EXPECT_STREQ("", info.get_pathname());
		EXPECT_EQ(9, info.get_key());
		EXPECT_EQ(2, info.get_chn_info());
	}
}

TEST(SplLoadMono, requests_load_one_per_pass_into_mip_mapped_data)
{
	FileTable files;
	files["/s/one.wav"] = std::vector<float>(300, 0.25f);
	files["/s/two.wav"] = std::vector<float>(50000, -0.5f);
	Factory factory(files);
	dsp::SplLoadMono loader(2, factory);

	dsp::SplLoadObjInfo req[3];
	req[0].set_info(11, "/s/one.wav", 0);
	req[1].set_info(12, "/s/two.wav", 0);
	// The record refuses this path but keeps key 13, so the failure can still be matched to its
	// request.
	req[2].set_info(13, std::string(2000, 'z').c_str(), 0);
	for (auto& r : req)
	{
		ASSERT_TRUE(loader.use_port(0).use_cli_to_svr().push(basic::BkgLoadMsg::make_cli_use(r)));
	}

	loader.process();
	auto states = drain(loader.use_port(0));
	EXPECT_EQ(1u, states.size());
	EXPECT_EQ(basic::BkgLoadObjInterface::State_AVAILABLE, states[11]);

	loader.process();
	states = drain(loader.use_port(0));
	EXPECT_EQ(1u, states.size());
	EXPECT_EQ(basic::BkgLoadObjInterface::State_AVAILABLE, states[12]);

	// The request whose path did not fit fails to load.
	loader.process();
	states = drain(loader.use_port(0));
	EXPECT_EQ(basic::BkgLoadObjInterface::State_FAILED, states[13]);
}

TEST(SplLoadMono, a_loaded_object_holds_levels_with_wrapped_guards)
{
	FileTable files;
	std::vector<float> ramp(2000);
	for (size_t i = 0; i < ramp.size(); ++i)
	{
		ramp[i] = float(i % 100) / 200.0f;
	}
	files["/s/ramp.wav"] = ramp;
	Factory factory(files);
	dsp::SplLoadMono loader(1, factory);
	loader.set_max_op_per_process(4);
	dsp::SplLoadObjInfo req;
	req.set_info(5, "/s/ramp.wav", 0);
	ASSERT_TRUE(loader.use_port(0).use_cli_to_svr().push(basic::BkgLoadMsg::make_cli_use(req)));
	loader.process();

	basic::BkgLoadMsg msg;
	LoadObj* obj = nullptr;
	while (loader.use_port(0).use_svr_to_cli().pop(msg))
	{
		if (msg._type == basic::BkgLoadMsg::Type_SVR_READY)
		{
			// The handle is the this pointer that do_get_handle() turned into void*, so it must be
			// cast back to LoadObj itself and not to its base.
			obj = static_cast<LoadObj*>(msg._content._svr_ready._handle);
		}
	}
	ASSERT_NE(nullptr, obj);
	auto const& sd = obj->_data.use_sample_data();
	EXPECT_EQ(2000, sd._len_arr[0]);
	// Each level has half the samples of the one before, rounded up: 2000, 1000, 500, 250, 125,
	// 63, 32, 16.
	EXPECT_EQ(16, sd._len_arr[7]);
	// Sample 1999 of the ramp is 0.495, so a guard left at zero would fail here.
	EXPECT_EQ(sd._table_arr[0][1999], sd._table_arr[0][-1]);
	EXPECT_EQ(sd._table_arr[0][0], sd._table_arr[0][2000]);
}
