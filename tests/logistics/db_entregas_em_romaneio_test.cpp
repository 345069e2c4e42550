// The delivery items on load lists by scheduled period: which load lists and
// lines count, the route filter and the summary per product.
#include "RomaneioTest.h"
#include "common/LinhasConsulta.h"
#include "common/Povoado.h"

#include "logistics/documento/EntregasEmRomaneio.h"
#include "logistics/romaneio/UnitVndEntregaEmRomaneio.h"

#include "frame/controls/Edits.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/DataSet.h"
#include "frame/reportengine/Relatorio.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Five deliveries of the same product differ just in the load list they stand on, so the codes
// found tell which lists were let through.
class EntregasEmRomaneioTest : public Povoado<RomaneioTest>
{
protected:
    void Povoa() override
    {
        // 60 on an open load list, 61 on a closed one, 62 on a cancelled one,
        // 63 on none, 64 on an open one of route 4
        const int entregas[] = {60, 61, 62, 63, 64};
        // Each delivery gets one line of 2 units, which is what the summary test later adds up.
        for (int e : entregas) Gravada(e, QStringLiteral("T"), {{1, "9", "9", "0", false}}, {{1, "2", "A", 0}});
        Romaneio(40, "A", {{60, "E"}});
        Romaneio(41, "F", {{61, "E"}});
        Romaneio(42, "C", {{62, "E"}});
        Romaneio(43, "A", {{64, "E"}});
        // List 43 is open like list 40; the route is what tells the two apart.
        Exec(QStringLiteral("UPDATE at_rneio SET rota = 4 WHERE codigo = 43"));
    }
    // Runs the query and gives back the delivery codes in result order, which the comparisons take
    // into account.
    QList<int> entregas(const FiltroEntregasEmRomaneio &f)
    {
        return CodigosDaPesquisa([&f](ParametrosSql &p) { return rom_SqlEntregasEmRomaneio(f, p); });
    }
    // Days and hours go through Momento, the fixture's own way of building a time, and the other
    // fields keep their defaults: no chosen list, number or route.
    static FiltroEntregasEmRomaneio periodo(int diaIni, int horaIni, int diaFim, int horaFim)
    {
        FiltroEntregasEmRomaneio f;
        f.inicio = Momento(diaIni, horaIni);
        f.fim = Momento(diaFim, horaFim);
        return f;
    }
};

} // namespace

TEST_F(EntregasEmRomaneioTest, RomaneiosRotaEPeriodoEscolhemAsLinhas)
{
    struct Caso { const char *nome; FiltroEntregasEmRomaneio f; QList<int> esperadas; };
    // The copies are taken here, while aberto still holds the plain period. Were its list choice
    // set earlier, the route and start hour cases would inherit it.
    FiltroEntregasEmRomaneio aberto = periodo(10, 0, 10, 23), fechado = aberto, informar = aberto, rota = aberto, hora = aberto,
                             antes = periodo(9, 0, 10, 7);
    aberto.romaneios = FiltroEntregasEmRomaneio::Aberto;
    fechado.romaneios = FiltroEntregasEmRomaneio::Fechado;
    informar.romaneios = FiltroEntregasEmRomaneio::Informar;
    // List 42 is cancelled. The general search leaves it out, but asking for it by number must
    // bring it up.
    informar.numero = 42;
    rota.rota = 4;
    hora.inicio = Momento(10, 20);   // the start hour does not narrow the period
    const QList<Caso> casos{
        {"geral: nem cancelado nem fora de romaneio", periodo(10, 0, 10, 23), {60, 61, 64}},
        {"aberto", aberto, {60, 64}},
        {"fechado", fechado, {61}},
        {"informado", informar, {62}},
        {"rota", rota, {64}},
        {"hora inicial", hora, {60, 61, 64}},
        {"fim antes das linhas", antes, {}},
    };
    // The case name goes into the failure message, as the cases share one check.
    for (const Caso &c : casos) EXPECT_EQ(entregas(c.f), c.esperadas) << c.nome;
}

TEST_F(EntregasEmRomaneioTest, SinteticoSomaAsEntregasEMostraOSaldoUmaVez)
{
    // Stock is posted first so that there is a balance to compare. The expected value is then read
    // from branch 1, taking rows whose lot is null or 0.
    Posta(1, "CO", QStringLiteral("99"), 7);
    const Currency saldo = Moeda(QStringLiteral("SELECT SUM(COALESCE(qtl, 0) + COALESCE(qtd, 0)) FROM estqt WHERE codprod = 1 AND codfil = 1 "
                                                "AND COALESCE(lote, 0) = 0"));
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(rom_SqlEntregasEmRomaneioSintetico(periodo(10, 0, 10, 23), p), p, &q);
    ASSERT_EQ(q.RecordCount(), 1);
    // Deliveries 60, 61 and 64 count with 2 units each, giving 6. The balance belongs to the
    // product and must appear once, not three times over.
    EXPECT_EQ(q.FieldByName(QStringLiteral("quant")).AsCurrency(), Currency(6));
    EXPECT_EQ(q.FieldByName(QStringLiteral("saldo")).AsCurrency(), saldo);
    // With a balance of 0 the check above would pass even if it were added up three times, so a
    // value other than 0 is required.
    EXPECT_NE(saldo, Currency(0));
}

TEST_F(EntregasEmRomaneioTest, TelaRotaZeroGeralENumeroSoParaInformar)
{
    TFormVndEntregaEmRomaneio t;
    EXPECT_EQ(t.lblNomeRota->text(), QStringLiteral(" Geral"));
    // isHidden tells the field's own state and so works although the form is not shown.
    EXPECT_TRUE(t.edtRomaneio->isHidden());
    t.edtRota->setText(QStringLiteral("4"));
    t.edtRotaExit();
    EXPECT_EQ(t.lblNomeRota->text(), QStringLiteral("SUL"));
    t.edtRota->setText(QStringLiteral("0"));
    // The exit handler is called by hand, since setText does not leave the field. Route 0 has to
    // bring back the general label after a named route.
    t.edtRotaExit();
    EXPECT_EQ(t.lblNomeRota->text(), QStringLiteral(" Geral"));
    t.boxRomaneio->setCurrentText(QStringLiteral("Informar"));
    EXPECT_FALSE(t.edtRomaneio->isHidden());
    QStringList impressos;
    // Takes the report instead of letting it go to its usual output, and keeps the texts of its
    // first page.
    TFormRelat::DefineSaida([&](const RelDocumento &d, bool, const QString &) { impressos << d.textos(0).join(QLatin1Char('\n')); });
    t.edtDtIni->SetData(QDate(2026, 5, 10));
    t.edtDtFim->SetData(QDate(2026, 5, 10));
    t.edtHrIni->setText(QStringLiteral("00:00"));
    t.edtHrFim->setText(QStringLiteral("23:00"));
    t.edtRomaneio->setText(QStringLiteral("40"));
    // The answer is lined up in advance for the question asked while the button's handler runs.
    mensagens.respostas = {true};
    t.btnOkClick();
    // The output function refers to the local list, so it is removed before the assertion, which
    // may leave the test early.
    TFormRelat::DefineSaida({});
    ASSERT_EQ(impressos.size(), 1);
    // The number appears in two forms: 40 as typed in the filter text, and 0040, padded to four
    // digits, in the heading of the list.
    EXPECT_TRUE(impressos[0].contains(QStringLiteral(":: Romaneio nº 40"))) << qPrintable(impressos[0]);
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("Romaneio nº 0040 - Emissão:"))) << qPrintable(impressos[0]);
}
