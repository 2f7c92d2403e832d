#include "platform/qt/ErrorGuard.h"

#include <cstdio>
#include <exception>

namespace qtui {

namespace {

ErrorReport g_report = nullptr;

void ReportToStandardError()
{
    try {
        throw;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "An unexpected error occurred: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "An unexpected error occurred.\n");
    }
}

}  // namespace

void SetErrorReport(ErrorReport report)
{
    g_report = report;
}

void ReportCurrentException()
{
    try {
        (g_report ? g_report : &ReportToStandardError)();
    } catch (...) {
        // The report itself failed (out of memory, most likely): the
        // standard error stream is the last place left to say it.
        std::fprintf(stderr, "An unexpected error occurred and could not be shown.\n");
    }
}

}  // namespace qtui
