/*
 * Turns the executed service fractions returned by FracoesServicoVendidas into two reports: the
 * prizes per executor and goal, and the services against their forecast. Both follow the same
 * path: the parameters become a filter, the fractions read with it are kept or dropped by how they
 * ended, the result is sorted by executor, and a Carrega function lays it out as dataset rows. The
 * prize report also reads the goal register and works out the prizes only after the quantities are
 * summed. Nothing is kept between calls.
 */
#include "sales/documento/RelatoriosServico.h"

#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"

#include <QMap>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

QString periodo(const QDate &inicio, const QDate &fim)
{
    return inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + fim.toString(QStringLiteral("dd/MM/yyyy"));
}

// Goals by codigo. Rows with a null tipo stay out, so a fraction pointing at one of them finds no
// goal and earns nothing. The type is trimmed and upper-cased here because PremioMetaServico
// compares it with "U" exactly.
QMap<int, MetaServico> metas()
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, nome, tipo, quant, valor FROM metasservico WHERE tipo IS NOT NULL"), {}, &q);
    QMap<int, MetaServico> r;
    for (q.First(); !q.Eof(); q.Next()) {
        MetaServico m;
        m.codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        m.nome = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
        m.tipo = q.FieldByName(QStringLiteral("tipo")).AsString().trimmed().toUpper();
        m.quant = q.FieldByName(QStringLiteral("quant")).AsInteger();
        m.valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
        r.insert(m.codigo, m);
    }
    return r;
}

// Copies only what both reports share; each caller then sets its own flag, somenteComMeta or
// somenteComTempo2.
FiltroFracoesServico filtroDe(const ParametrosRelatServicos &par)
{
    FiltroFracoesServico f;
    f.inicio = par.inicio;
    f.fim = par.fim;
    f.funario = par.funario;
    f.todasFiliais = par.todasFiliais;
    f.codFilial = par.codFilial;
    return f;
}

// A fraction without a valid start, forecast or end prints an empty cell for it.
QString hora(const QDateTime &d) { return d.isValid() ? d.toString(QStringLiteral("hh:mm")) : QString(); }

}  // namespace

QStringList TiposMetaServico() { return {QStringLiteral("Unico"), QStringLiteral("Acumulativo")}; }

QString TextoTipoMetaServico(const QString &tipo)
{
    const QString t = tipo.trimmed().toUpper();
    return t == u"U" ? QStringLiteral("Unico") : t == u"A" ? QStringLiteral("Acumulativo") : QString();
}

void ValidaQuantidadeMetaServico(qint64 quant)
{
    if (quant <= 0) Aviso(QStringLiteral("A quantidade de serviços da meta deve ser maior que zero."));
}

// With a goal of 10 services and a value of 50.00, 25 services earn 50.00 for "U" and floor(2.5) =
// 2 times the value, 100.00, for any other type; 9 services earn nothing.
Currency PremioMetaServico(const MetaServico &meta, double realizado)
{
    // a goal of no services (older rows) reaches nothing
    if (meta.quant <= 0 || realizado < meta.quant) return Currency();
    if (meta.tipo == u"U") return meta.valor;
    return meta.valor * Currency(qint64(std::floor(realizado / meta.quant)));
}

QList<ComissaoMetaServico> ComissaoMetasServicos(const ParametrosRelatServicos &par)
{
    FiltroFracoesServico filtro = filtroDe(par);
    filtro.somenteComMeta = true;
    const QMap<int, MetaServico> cadastro = metas();
    QMap<QPair<int, int>, ComissaoMetaServico> porFunarioMeta;
    for (const FracaoServico &f : FracoesServicoVendidas(filtro)) {
        // only what was finished before its forecast counts
        if (f.situacao() != FimFracao::Antes || !cadastro.contains(f.meta)) continue;
        // The first fraction of an executor and goal creates the entry with realizado at 0, and
        // later ones add to it.
        ComissaoMetaServico &c = porFunarioMeta[{f.funario, f.meta}];
        c.funario = f.funario;
        c.nomeFunario = f.nomeFunario;
        c.meta = cadastro.value(f.meta);
        c.realizado += f.quant;
    }
    QList<ComissaoMetaServico> r = porFunarioMeta.values();
    // The prize must wait for the total: with a goal of 10, two fractions of 6 make 12 and earn
    // one prize, while each taken alone would earn none.
    for (ComissaoMetaServico &c : r) c.premio = PremioMetaServico(c.meta, c.realizado);
    // The executor's code in the key keeps two people of the same name apart. Goals of equal name
    // stay in the map's order, by goal code.
    std::stable_sort(r.begin(), r.end(), [](const ComissaoMetaServico &a, const ComissaoMetaServico &b) {
        return std::tie(a.nomeFunario, a.funario, a.meta.nome) < std::tie(b.nomeFunario, b.funario, b.meta.nome);
    });
    return r;
}

QString TituloComissaoMetasServicos(const QDate &inicio, const QDate &fim)
{
    return QStringLiteral("Relatório de Comissão de Serviços entre ") + periodo(inicio, fim);
}

void CarregaComissaoMetasServicos(TDataSet &destino, const QList<ComissaoMetaServico> &linhas)
{
    QList<QVector<QVariant>> rows;
    for (const ComissaoMetaServico &c : linhas)
        rows << QVector<QVariant>{c.nomeFunario, c.funario, c.meta.nome, c.meta.quant, c.realizado, QVariant::fromValue(c.premio),
                                  TextoTipoMetaServico(c.meta.tipo), QVariant::fromValue(c.meta.valor)};
    // Names, types and row values are matched by position, so a new column has to go into the same
    // place in all three lists.
    destino.CarregaLinhas({QStringLiteral("NOMEFUNARIO"), QStringLiteral("FUNARIO"), QStringLiteral("NOMEMETA"), QStringLiteral("QUANT"),
                           QStringLiteral("REALIZADO"), QStringLiteral("PREMIO"), QStringLiteral("TIPO"), QStringLiteral("VALOR")},
                          {TipoCampo::Texto, TipoCampo::Inteiro, TipoCampo::Texto, TipoCampo::Inteiro, TipoCampo::Real,
                           TipoCampo::Moeda, TipoCampo::Texto, TipoCampo::Moeda},
                          rows);
}

QStringList OpcoesFiltroPrevisto()
{
    return {QStringLiteral("Todos"), QStringLiteral("Dentro do Previsto"), QStringLiteral("Fora do Previsto")};
}

bool AtendeFiltroPrevisto(const FracaoServico &f, FiltroPrevisto filtro)
{
    const FimFracao s = f.situacao();
    switch (filtro) {
    case FiltroPrevisto::Todos: return true;
    case FiltroPrevisto::Dentro: return s == FimFracao::Antes || (f.fracao == 1 && s == FimFracao::NoPrevisto);
    case FiltroPrevisto::Fora: return s == FimFracao::Depois;
    }
    return false;
}

QList<FracaoServico> ServicosExecutados(const ParametrosRelatServicos &par, FiltroPrevisto filtro, int servCtrl)
{
    FiltroFracoesServico f = filtroDe(par);
    f.somenteComTempo2 = servCtrl != 2;
    QList<FracaoServico> r;
    for (const FracaoServico &x : FracoesServicoVendidas(f))
        if (AtendeFiltroPrevisto(x, filtro)) r.append(x);
    // Sorts by the full date and time of the sale although the print shows only the day, so the
    // sales of one day stay in time order.
    std::stable_sort(r.begin(), r.end(), [](const FracaoServico &a, const FracaoServico &b) {
        return std::tie(a.nomeFunario, a.funario, a.dataVenda) < std::tie(b.nomeFunario, b.funario, b.dataVenda);
    });
    return r;
}

QString TituloServicosExecutados(const QDate &inicio, const QDate &fim, const QString &filtro)
{
    return QStringLiteral("Relatório de Serviços Executados entre ") + periodo(inicio, fim) + QStringLiteral("\nFiltro: ") +
           filtro.trimmed();
}

void CarregaServicosExecutados(TDataSet &destino, const QList<FracaoServico> &fracoes)
{
    QList<QVector<QVariant>> linhas;
    // A comanda of 0 or less goes out as a null value, not as a number.
    for (const FracaoServico &f : fracoes)
        linhas << QVector<QVariant>{f.nomeFunario, f.funario, f.codOs, f.comanda > 0 ? QVariant(f.comanda) : QVariant(),
                                    f.placa, f.modelo, f.dataVenda.date(), f.servico, hora(f.inicio), hora(f.previsto), hora(f.fim)};
    destino.CarregaLinhas({QStringLiteral("NOMEFUNARIO"), QStringLiteral("FUNARIO"), QStringLiteral("CODOS"), QStringLiteral("COMANDA"),
                           QStringLiteral("PLACA"), QStringLiteral("MODELO"), QStringLiteral("DATA"), QStringLiteral("SERVICO"),
                           QStringLiteral("INICIO"), QStringLiteral("PREVISTO"), QStringLiteral("FIM")},
                          {TipoCampo::Texto, TipoCampo::Inteiro, TipoCampo::Inteiro, TipoCampo::Inteiro, TipoCampo::Texto,
                           TipoCampo::Texto, TipoCampo::Data, TipoCampo::Texto, TipoCampo::Texto, TipoCampo::Texto,
                           TipoCampo::Texto},
                          linhas);
}
