#pragma once

#include <atomic>
#include <memory>
#include <mutex>

// Makes T a lazily created process-wide object: T derives from CSingleton<T>, has a default
// constructor and a public virtual destructor. The logger, the resource resolver and a dozen
// other process-wide objects are made this way.
template <class T> class CSingleton
{
public:
    struct StaticData
    {
        std::unique_ptr<T> instance;
        std::atomic<bool> created{false};
        std::mutex mutex;

        ~StaticData() { instance.reset(); }
    };

    static StaticData& GetStaticData()
    {
        static StaticData data;
        return data;
    }

    static T* getInstance()
    {
        StaticData& data = GetStaticData();
        if (data.created.load(std::memory_order_acquire))
            return data.instance.get();
        std::lock_guard<std::mutex> lock(data.mutex);
        if (!data.created.load(std::memory_order_relaxed))
        {
            std::unique_ptr<T> made(new T());
            data.instance = std::move(made);
            data.created.store(true, std::memory_order_seq_cst);
        }
        return data.instance.get();
    }

    static void deleteInstance()
    {
        StaticData& data = GetStaticData();
        if (!data.created.load(std::memory_order_acquire))
            return;
        std::lock_guard<std::mutex> lock(data.mutex);
        if (data.created.load(std::memory_order_relaxed))
        {
            data.instance.reset();
            data.created.store(false, std::memory_order_seq_cst);
        }
    }

protected:
    CSingleton() = default;
    virtual ~CSingleton() = default;
};
