#pragma once

#include "basic/SharedPtr.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/host/NotifiedInterface.h"

#include <atomic>

namespace mppi
{

class HPDspMgrInterface;
class PluginInternal;
class TimeUnit;
class VarnAlgoMgrMultiInterface;

// The five Varnix settings as hidden parameters, applied together to the
// Varnix manager on the audio thread after any of them or the tempo changed.
class VarnParamMgr : public NotifiedInterface
{
public:
	enum Param
	{
		Param_MODE = 0,
		Param_CHANNEL,
		Param_OFFSET,
		Param_SENSIT,
		Param_TIME,

		Param_NBR_ELT
	};

	// Defaults given by init.
	static constexpr int DEFAULT_MODE = 0;
	static constexpr int DEFAULT_CHANNEL = -1;
	static constexpr double DEFAULT_SENSIT = 1.0;
	static constexpr double DEFAULT_TIME = 2.0;  // beats

	explicit VarnParamMgr(VarnAlgoMgrMultiInterface& mgr);
	VarnParamMgr(VarnParamMgr const& other) = delete;
	VarnParamMgr& operator=(VarnParamMgr const& other) = delete;
	~VarnParamMgr() override;

	// Outside audio processing. Creates the parameters and registers them, in
	// Param order, with the hidden layer. loop selects the key offset that
	// offers the whole keyboard ("All"). The manager is not told yet.
	void init(PluginInternal& registry, HPDspMgrInterface& layer, int default_offset, bool loop);
	// Audio thread: applies the settings when something changed.
	void tick();
	// Audio thread: applies the five settings to the manager.
	void update_param();
	// Any thread: a setting changed.
	void notify(NotifierInterface& src) override;
	// Any thread: the tempo changed, so did the morph time in seconds.
	void update_time();
	// Drops the parameters; the layer may keep them, but they no longer tell
	// this manager.
	void restore();

	// Empty before init and after restore.
	NormalizedParamInterface* use_param(Param param) const { return _param_arr[param].get(); }

private:
	typedef basic::SharedPtr<NormalizedParamInterface> ParamSPtr;

	void detach_params();

	VarnAlgoMgrMultiInterface& _mgr;
	ParamSPtr _param_arr[Param_NBR_ELT];
	std::atomic<bool> _changed_flag { false };
	bool _loop_flag = false;
	TimeUnit* _time_unit_ptr = nullptr;
};

}  // namespace mppi
