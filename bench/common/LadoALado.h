// Runs the registered benchmarks and then prints each group side by side
// with its reference: a benchmark named "grupo/variante" is a variant of
// "grupo"; the variant named as a reference ("raw", "ddl") is the one the
// others are compared with. Each figure is the best of several interleaved
// repetitions (a shared machine only ever adds time), unless the command
// line sets its own repetitions.
#pragma once

#include "bench/common/Metas.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

class RelatorioLadoALado : public RelatorioMetas
{
public:
    explicit RelatorioLadoALado(std::vector<std::string> referencias) : referencias_(std::move(referencias)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        RelatorioMetas::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            const std::string nome = r.run_name.function_name;
            const auto barra = nome.rfind('/');
            if (barra == std::string::npos) continue;
            const double ms = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
            auto &v = grupos_[nome.substr(0, barra)][nome.substr(barra + 1)];
            v = v > 0 ? std::min(v, ms) : ms;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-36s %-10s %14s %-10s %14s %8s\n", "side by side (best run)", "variant", "ms", "reference", "ms", "ratio");
        for (const auto &[grupo, variantes] : grupos_) {
            auto ref = variantes.end();
            for (const auto &r : referencias_)
                if (auto it = variantes.find(r); it != variantes.end()) ref = it;
            if (ref == variantes.end()) continue;
            for (const auto &[v, ms] : variantes) {
                if (v == ref->first) continue;
                std::printf("%-36s %-10s %14.4f %-10s %14.4f %7.2fx\n", grupo.c_str(), v.c_str(), ms, ref->first.c_str(),
                            ref->second, ref->second > 0 ? ms / ref->second : 0.0);
            }
        }
        std::fflush(stdout);
        JulgaMetas();
    }

private:
    std::vector<std::string> referencias_;
    std::map<std::string, std::map<std::string, double>> grupos_;
};

// Initialize, run with the side-by-side report, Shutdown; the exit status
// of the goals (SaidaDasMetas).
inline int ExecutaLadoALado(int argc, char **argv, std::vector<std::string> referencias, int repeticoes = 5)
{
    std::vector<char *> args(argv, argv + argc);
    bool temRepeticoes = false;
    for (char *a : args)
        if (std::strncmp(a, "--benchmark_repetitions", 23) == 0) temRepeticoes = true;
    std::string rep = "--benchmark_repetitions=" + std::to_string(repeticoes);
    std::string intercala = "--benchmark_enable_random_interleaving=true";
    if (!temRepeticoes) {
        args.push_back(rep.data());
        args.push_back(intercala.data());
    }
    int n = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    RelatorioLadoALado relatorio(std::move(referencias));
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    return SaidaDasMetas();
}
