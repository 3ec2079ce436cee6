#pragma once

#include "brn/conc/CellPool.h"
#include "brn/mem/SharedPtr.h"
#include "brn/util/SingletonBase.h"

#include <array>
#include <map>
#include <memory>

namespace brn::zwin
{
class Cache;
class OpenGLEngine;
}

namespace brn::zani
{

class GraphicContext;

// Off-screen caches per OpenGL engine, emptied when the engine goes away.
// Video thread.
class CachePool
:	public util::SingletonBase<CachePool>
{
	friend class util::SingletonBase<CachePool>;

public:
	class Item
	{
	public:
		Item();
		virtual ~Item();
		Item(Item const&) = delete;
		Item& operator=(Item const&) = delete;

		mem::SharedPtr<zwin::Cache> _cache_sptr;
		mem::SharedPtr<GraphicContext> _context_sptr;
	};

	static constexpr int NBR_POOLS = 8;

	typedef conc::CellPool<Item> ItemPool;
	typedef std::array<ItemPool, NBR_POOLS> CellPoolArr;

	~CachePool() override = default;

	// Destroys every item of the engine; nothing for an unknown engine.
	void release(zwin::OpenGLEngine& engine);
	CellPoolArr& use_pools(zwin::OpenGLEngine& engine);
	bool has_engine(zwin::OpenGLEngine& engine) const { return _engine_map.count(&engine) != 0; }

private:
	CachePool() = default;

	std::map<zwin::OpenGLEngine*, std::unique_ptr<CellPoolArr>> _engine_map;
};

}  // namespace brn::zani
