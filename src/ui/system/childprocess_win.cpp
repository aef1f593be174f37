#include <windows.h>
// After windows.h.
#include <tlhelp32.h>

#include <QProcess>
#include <QVariant>

#include "ui/system/childprocess.h"

namespace velk::ui {
namespace {

constexpr const char* kJobProperty = "velkJob";

HANDLE jobOf(const QProcess& process) {
    return reinterpret_cast<HANDLE>(process.property(kJobProperty).value<quintptr>());
}

// A process created suspended has its first thread only; the system gives no other way to it
// than by the thread list.
void resumeThreads(DWORD processId) {
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Thread32First(snapshot, &entry); more;
         more = ::Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != processId) continue;
        if (HANDLE thread = ::OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID)) {
            ::ResumeThread(thread);
            ::CloseHandle(thread);
        }
    }
    ::CloseHandle(snapshot);
}

}  // namespace

void startPrivately(QProcess& process) {
    // Nothing it starts may escape the job object it is put into before it runs.
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* args) { args->flags |= CREATE_SUSPENDED; });
}

void startInConsole(QProcess& process, const QString& arguments) {
    process.setNativeArguments(arguments);
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->flags |= CREATE_SUSPENDED | CREATE_NEW_CONSOLE;
        args->flags &= ~static_cast<DWORD>(CREATE_NO_WINDOW);
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = SW_SHOWNORMAL;
    });
}

void adoptStarted(QProcess& process) {
    const DWORD id = static_cast<DWORD>(process.processId());
    HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
    HANDLE handle = ::OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, id);
    if (job && handle && ::AssignProcessToJobObject(job, handle)) {
        process.setProperty(kJobProperty, QVariant::fromValue(reinterpret_cast<quintptr>(job)));
        // The job outlives its handle while anything runs in it: a send left running at Exit
        // goes on.
        QObject::connect(&process, &QObject::destroyed, [job] { ::CloseHandle(job); });
    } else if (job) {
        ::CloseHandle(job);
    }
    if (handle) ::CloseHandle(handle);
    // Run in any case: without a job it is ended alone.
    resumeThreads(id);
}

void endProcessGroup(QProcess& process) {
    if (HANDLE job = jobOf(process))
        ::TerminateJobObject(job, 1);
    else
        process.kill();
}

RunOutput::RunOutput(QProcess& process) : QObject(&process), process_(process) {}

RunOutput::~RunOutput() = default;

void RunOutput::onArrival(std::function<void()> arrived) {
    QObject::connect(&process_, &QProcess::readyReadStandardOutput, this, std::move(arrived));
}

void RunOutput::started() {}

QByteArray RunOutput::take() { return process_.readAllStandardOutput(); }

void RunOutput::await(int milliseconds) { process_.waitForReadyRead(milliseconds); }

void RunOutput::outlive() {}

}  // namespace velk::ui
