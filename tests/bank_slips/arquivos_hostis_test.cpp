// Damaged return files and bad remittance titles, bank by bank: a return
// that would settle a wrong amount or lose a title is refused with its line,
// and a remittance with a bad title is refused before any byte is written.
#include "Fixtures.h"

#include <functional>
#include <span>

namespace {

// A CNAB 400 return of `banco` with three details, as the bank writes it:
// digits where every reader takes numbers, valid dates where they take
// dates, values of R$ 100,00.
QStringList Retorno400(const QString &banco)
{
    QStringList l;
    l << LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {27, QString(20, u'0')}, {47, QStringLiteral("COMERCIO ORVAN")},
                        {77, banco}, {80, QStringLiteral("BANCO")}, {103, QString(292, u'0')},
                        // 748 dates its file "yyyymmdd"
                        {95, banco == u"748" ? QStringLiteral("20250305") : QStringLiteral("05032500")}});
    for (int n = 1; n <= 3; ++n) {
        QString d(400, u'0');
        d = Por(d, 1, QStringLiteral("102") + QStringLiteral("12345678000195"));
        d = Por(d, 109, QStringLiteral("06050325"));                     // liquidation, occurrence date
        d = Por(d, 117, QStringLiteral("100%1      ").arg(n));            // document number
        d = Por(d, 147, QStringLiteral("220325"));                       // due date
        d = Por(d, 153, QStringLiteral("0000000010000"));                // value
        d = Por(d, 166, QStringLiteral("34100000"));
        d = Por(d, 254, QStringLiteral("0000000010000"));                // paid
        d = Por(d, 294, QStringLiteral("01010101"));                     // credit date, read from 294 or 296
        d = Por(d, 329, QStringLiteral("20250306"));
        l << Por(d, 395, QString(6, u' '));
    }
    l << Por(QString(400, u' '), 1, QStringLiteral("9"));
    return ComoDoBanco(l);
}

// A CNAB 240 return of `banco`: three titles of a T and a U segment each.
QStringList Retorno240(const QString &banco)
{
    QStringList l;
    l << LinhaCom(240, {{1, banco + QStringLiteral("00000")}, {18, QStringLiteral("212345678000195")}, {33, QString(20, u'0')},
                        {53, QStringLiteral("0123450000000987654")}, {73, QStringLiteral("COMERCIO ORVAN")}, {143, QStringLiteral("2")},
                        {144, QStringLiteral("05032025")}, {158, QStringLiteral("000077")}});
    l << LinhaCom(240, {{1, banco + QStringLiteral("00011")}, {9, QStringLiteral("T01")}, {184, QStringLiteral("0000007705032025")}});
    for (int n = 1; n <= 3; ++n) {
        QString t(240, u'0');
        t = Por(t, 1, banco + QStringLiteral("00013%1T 06").arg(2 * n - 1, 5, 10, QChar(u'0')));
        t = Por(t, 38, QStringLiteral("%1").arg(12344 + n, 20, 10, QChar(u'0')));
        t = Por(t, 59, QStringLiteral("1") + QStringLiteral("100%1      ").arg(n));
        t = Por(t, 70, QStringLiteral("010120012025"));   // due date, read from 70 or 74
        t = Por(t, 82, QStringLiteral("000000000010000"));
        t = Por(t, 106, QStringLiteral("100%1").arg(n) + QString(21, u' '));
        t = Por(t, 134, QStringLiteral("1") + QStringLiteral("12345678909"));
        t = Por(t, 149, QStringLiteral("JOSE") + QString(36, u' '));
        t = Por(t, 214, QString(10, u' '));
        QString u(240, u'0');
        u = Por(u, 1, banco + QStringLiteral("00013%1U 06").arg(2 * n, 5, 10, QChar(u'0')));
        u = Por(u, 78, QStringLiteral("000000000010000"));
        u = Por(u, 138, QStringLiteral("0603202506032025"));
        u = Por(u, 154, QString(87, u' '));
        l << t << u;
    }
    l << LinhaCom(240, {{1, banco + QStringLiteral("00015")}});
    l << LinhaCom(240, {{1, banco + QStringLiteral("99999")}});
    return ComoDoBanco(l);
}

// Reads `linhas` through the remittance object; the message of a refusal,
// "" when the file was read.
QString Ler(const QTemporaryDir &dir, const QStringList &linhas, TBolRemessa &r)
{
    r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("hostil.ret"));
    QFile f(r.NomeArquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(LinhasParaArquivo(linhas));
    f.close();
    return MensagemDe([&] { r.LerRetorno(); });
}

} // namespace

TEST(ArquivosHostis, RetornosDanificadosSaoRecusadosComALinha)
{
    QTemporaryDir dir;
    struct Estrago {
        const char *nome;
        std::function<void(QStringList &)> estragar;
        const char *linha, *campo;
    };
    // The good return of each bank, then each damage of it: refused with
    // the line and field, no title handed on.
    const auto conferir = [&](const char *banco, const std::function<QStringList(const QString &)> &retorno,
                              std::span<const Estrago> estragos) {
        const QString codigo = QString::fromLatin1(banco);
        TBolRemessa r;
        ASSERT_EQ(S(Ler(dir, retorno(codigo), r)), "") << banco;
        EXPECT_EQ(r.Titulos.Count(), 3) << banco;
        for (const Estrago &e : estragos) {
            QStringList l = retorno(codigo);
            e.estragar(l);
            const QString m = Ler(dir, l, r);
            // a bank whose layout has no paid value there reads the file, and no negative amount
            if (m.isEmpty() && QByteArray(e.campo) == "ValorRecebido") {
                for (int i = 0; i < r.Titulos.Count(); ++i)
                    EXPECT_FALSE(r.Titulos.GetTitulo(i).ValorRecebido < TBolMoeda()) << banco;
                continue;
            }
            EXPECT_TRUE(m.startsWith(QString::fromLatin1(e.linha) + u',')) << banco << " " << e.nome << ": " << S(m);
            EXPECT_TRUE(m.contains(QString::fromLatin1(e.campo))) << banco << " " << e.nome << ": " << S(m);
            EXPECT_TRUE(r.Titulos.Vazia()) << banco << " " << e.nome;
        }
    };

    const Estrago estragos400[] = {
        {"sign in the value", [](QStringList &l) { l[2] = Por(l[2], 153, QStringLiteral("-000000010000")); }, "Linha 3", "ValorDocumento"},
        {"sign in the paid value", [](QStringList &l) { l[2] = Por(l[2], 254, QStringLiteral("-000000010000")); }, "Linha 3", "ValorRecebido"},
        {"a detail removed", [](QStringList &l) { l.removeAt(2); }, "Linha 3", "NumeroSequencial"},
        {"a sequence repeated", [](QStringList &l) { l[2] = Por(l[2], 395, QStringLiteral("000002")); }, "Linha 3", "NumeroSequencial"},
        {"a detail doubled", [](QStringList &l) { l.insert(2, l[1]); }, "Linha 3", "NumeroSequencial"},
    };
    for (const char *banco : {"000", "001", "104", "237", "275", "341", "356", "399", "409", "748", "756"})
        conferir(banco, Retorno400, estragos400);

    const Estrago estragos240[] = {
        {"sign in the value", [](QStringList &l) { l[4] = Por(l[4], 82, QStringLiteral("-00000000010000")); }, "Linha 5", "ValorDocumento"},
        {"sign in the paid value", [](QStringList &l) { l[5] = Por(l[5], 78, QStringLiteral("-00000000010000")); }, "Linha 6", "ValorRecebido"},
        {"a title removed", [](QStringList &l) { l.removeAt(4); l.removeAt(4); }, "Linha 7", "QuantidadeRegistrosLote"},
        {"a segment doubled", [](QStringList &l) { l.insert(4, l[4]); }, "Linha 10", "QuantidadeRegistrosLote"},
        {"file count off by one", [](QStringList &l) { l[9] = Por(l[9], 24, QStringLiteral("000011")); }, "Linha 10", "QuantidadeRegistros"},
        {"batch count off by one", [](QStringList &l) { l[9] = Por(l[9], 18, QStringLiteral("000002")); }, "Linha 10", "QuantidadeLotes"},
    };
    for (const char *banco : {"001", "033", "104", "756"})
        conferir(banco, Retorno240, estragos240);
}

TEST(ArquivosHostis, RemessaComTituloRuimNaoGravaNada)
{
    QTemporaryDir dir;
    // Each bank's own places for the nosso número (756: the seven its digit
    // covers); one digit more is refused.
    struct Layout {
        const char *banco;
        TLayoutArquivo layout;
        int casasNossoNumero;
    };
    const Layout layouts[] = {
        {"000", laCNAB400, 8},  {"001", laCNAB400, 10}, {"033", laCNAB400, 7},  {"104", laCNAB400, 15},
        {"237", laCNAB400, 11}, {"275", laCNAB400, 7},  {"341", laCNAB400, 8},  {"356", laCNAB400, 7},
        {"399", laCNAB400, 5},  {"409", laCNAB400, 11}, {"748", laCNAB400, 16}, {"756", laCNAB400, 7},
        {"001", laCNAB240, 20}, {"033", laCNAB240, 13}, {"104", laCNAB240, 15}, {"756", laCNAB240, 7},
    };
    struct Erro {
        const char *nome;
        std::function<void(TBolTitulo &)> estragar;
        const char *campo;
    };
    const Erro erros[] = {
        {"no address", [](TBolTitulo &t) { t.Sacado.Endereco.Rua.clear(); t.Sacado.Endereco.Numero.clear(); t.Sacado.Endereco.Complemento.clear(); }, "Sacado.Endereco.Rua"},
        {"no CEP", [](TBolTitulo &t) { t.Sacado.Endereco.CEP.clear(); }, "Sacado.Endereco.CEP"},
        {"CEP with letters", [](TBolTitulo &t) { t.Sacado.Endereco.CEP = QStringLiteral("0131O100"); }, "Sacado.Endereco.CEP"},
        {"no city", [](TBolTitulo &t) { t.Sacado.Endereco.Cidade = QStringLiteral("  "); }, "Sacado.Endereco.Cidade"},
        {"no state", [](TBolTitulo &t) { t.Sacado.Endereco.Estado.clear(); }, "Sacado.Endereco.Estado"},
        {"no such state", [](TBolTitulo &t) { t.Sacado.Endereco.Estado = QStringLiteral("XX"); }, "Sacado.Endereco.Estado"},
        {"no CPF/CNPJ", [](TBolTitulo &t) { t.Sacado.NumeroCPFCGC.clear(); }, "Sacado.NumeroCPFCGC"},
        {"CPF check digit", [](TBolTitulo &t) { t.Sacado.NumeroCPFCGC = QStringLiteral("12345678900"); }, "Sacado.NumeroCPFCGC"},
        {"CNPJ check digit", [](TBolTitulo &t) { t.Sacado.NumeroCPFCGC = QStringLiteral("12345678000196"); }, "Sacado.NumeroCPFCGC"},
        {"equal digits", [](TBolTitulo &t) { t.Sacado.NumeroCPFCGC = QStringLiteral("11111111111"); }, "Sacado.NumeroCPFCGC"},
        {"repeated nosso número", [](TBolTitulo &t) { t.NossoNumero = QStringLiteral("12345"); }, "NossoNumero"},
    };
    for (const Layout &lay : layouts) {
        const QString banco = QString::fromLatin1(lay.banco);
        const auto remessa = [&](TBolRemessa &r) {
            r.Titulos.Clear();
            for (int n = 1; n <= 3; ++n) {
                TBolTitulo t;
                PreencherTituloDoBanco(t, n, banco);
                if (banco != u"001") {   // codes that fit every other bank's places
                    t.Carteira = QStringLiteral("1");
                    t.Cedente.CodigoCedente = banco == u"104" ? QStringLiteral("123456") : QStringLiteral("12345");
                    t.Cedente.ContaBancaria.Convenio = QStringLiteral("777");
                    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("123");
                }
                t.Sacado.NumeroCPFCGC = n == 3 ? QStringLiteral("11222333000181") : QStringLiteral("12345678909");
                r.Titulos.IncluirCopia(t);
            }
            r.LayoutArquivo = lay.layout;
            r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("%1-%2.rem").arg(banco).arg(int(lay.layout)));
            QFile::remove(r.NomeArquivo);
        };
        const auto nome = [&] { return std::string(lay.banco) + (lay.layout == laCNAB240 ? " 240" : " 400"); };
        TBolRemessa r;
        remessa(r);
        ASSERT_EQ(S(MensagemDe([&] { r.GerarRemessa(); })), "") << nome();
        ASSERT_TRUE(QFile::exists(r.NomeArquivo)) << nome();
        for (const Erro &e : erros) {
            remessa(r);
            e.estragar(r.Titulos.GetTitulo(1));
            const QString m = MensagemDe([&] { r.GerarRemessa(); });
            EXPECT_TRUE(m.startsWith(QStringLiteral("Título 2 (nosso número ")) && m.contains(QStringLiteral(", campo %1: ").arg(QString::fromUtf8(e.campo))))
                << nome() << " " << e.nome << ": " << S(m);
            EXPECT_FALSE(QFile::exists(r.NomeArquivo)) << nome() << " " << e.nome;
        }
        // the nosso número: all the bank's places are taken, one digit more is not cut
        remessa(r);
        r.Titulos.GetTitulo(1).NossoNumero = QString(lay.casasNossoNumero, u'7');
        EXPECT_EQ(S(MensagemDe([&] { r.GerarRemessa(); })), "") << nome();
        remessa(r);
        r.Titulos.GetTitulo(1).NossoNumero = QString(lay.casasNossoNumero + 1, u'7');
        const QString m = MensagemDe([&] { r.GerarRemessa(); });
        EXPECT_TRUE(m.startsWith(QStringLiteral("Título 2 (nosso número %1").arg(QString(lay.casasNossoNumero + 1, u'7')))
                    && m.contains(QStringLiteral("campo NossoNumero")) && m.contains(QStringLiteral("não cabe")))
            << nome() << ": " << S(m);
        EXPECT_FALSE(QFile::exists(r.NomeArquivo)) << nome();

        // the firm's own number and the document number, which the return
        // gives back to find the receivable, are never cut either (no bank
        // has more than 25 places; 748 and 756 write only the document's)
        remessa(r);
        r.Titulos.GetTitulo(1).SeuNumero = QString(26, u'9');
        r.Titulos.GetTitulo(1).NumeroDocumento = QString(26, u'8');
        const QString seu = MensagemDe([&] { r.GerarRemessa(); });
        EXPECT_TRUE(seu.startsWith(QStringLiteral("Título 2 ("))
                    && (seu.contains(QStringLiteral("campo SeuNumero")) || seu.contains(QStringLiteral("campo NumeroDocumento"))))
            << nome() << ": " << S(seu);
        EXPECT_FALSE(QFile::exists(r.NomeArquivo)) << nome();
    }
}
