// The ECF summary map: its checks and write, reopening, the validator against
// the point-of-sale sales, cancellation and the consult's statements.

#include "fiscal/FiscalTeste.h"
#include "common/Povoado.h"

#include "fiscal/escrituracao/MapaResumo.h"

// Povoa leaves m with a sound header but no tax lines, so a test that wants to save it must first
// add lines whose base (operation '1') or valor (the others) sums to 174, the header's accounting
// value. Otherwise SalvarMapaResumo refuses it.
class MapaResumoTeste : public Povoado<FiscalTeste>
{
protected:
    void Povoa() override
    {
        SessaoAtual().codFilial = 1;
        exec("INSERT INTO fc_ecf (codigo, serial, ncaixa) VALUES (1, 'BE0910', 2), (2, 'BE0920', 3)");
        m.emissao = QDate(2024, 3, 5);
        m.dtMovto = QDate(2024, 3, 5);
        m.codEcf = 1;
        m.numero = 45;
        m.cont1 = 100;
        m.cont2 = 150;
        m.crz = 45;
        m.cro = 1;
        m.gt = Currency(5000);
        m.vndBruta = Currency(180);
        m.cancIcm = Currency(5);
        m.descIcm = Currency(2);
        m.acresIss = Currency(1);
    }
    // Operation '1' carries a base and a rate and leaves valor at its default, because
    // IncluiLinhaMapa works out the tax. The other operations carry just an amount in valor, and
    // aliq is ignored for them.
    static tMapaResumoLinha linha(char op, Currency v, Currency aliq = Currency(), bool iss = false)
    {
        tMapaResumoLinha l;
        l.operacao = QChar::fromLatin1(op);
        l.iss = iss;
        if (op == '1') {
            l.base = v;
            l.aliquota = aliq;
        } else
            l.valor = v;
        return l;
    }
    QString texto(const QString &sql, const ParametrosSql &p = {}) { return valor(sql, p).toString().trimmed(); }
    tMapaResumo m;
};

TEST_F(MapaResumoTeste, ConferenciaDosValoresAoFinalizar)
{
    // accounting value 180 - 5 - 2 + 1 = 174
    EXPECT_EQ(ValorContabilMapa(m), Currency(174));
    IncluiLinhaMapa(m.linhas, linha('1', Currency(100), Currency(18)));
    IncluiLinhaMapa(m.linhas, linha('1', Currency(24), Currency(7)));   // another rate: accepted
    IncluiLinhaMapa(m.linhas, linha('2', Currency(50)));
    // linha() did not set this valor: IncluiLinhaMapa filled it in as 100 × 18 % = 18.
    EXPECT_EQ(m.linhas[0].valor, Currency(18));
    // Operation '2' may appear once, whatever its amount. Operation '1' is told apart by its rate:
    // 7 % was accepted beside 18 %, a second 18 % is not.
    EXPECT_EQ(Recusa([&] { IncluiLinhaMapa(m.linhas, linha('2', Currency(1))); }), QStringLiteral("Operação já cadastrada."));
    EXPECT_EQ(Recusa([&] { IncluiLinhaMapa(m.linhas, linha('1', Currency(1), Currency(18))); }),
              QStringLiteral("Tributo já informado."));
    EXPECT_EQ(m.linhas.size(), 3);

    // Each row changes a copy of the sound map, and an empty mensagem means the save must go
    // through. fromRaw(100) is one centavo, as raw values have four decimals. The row with
    // acresIcm = 10 has gross sales equal to GT, so it passes the first GT check and fails on 174
    // + 10 = 184 > 180. Its lines no longer match that value either, so the GT message also shows
    // that this check runs before the one on the taxes.
    const struct
    {
        const char *caso;
        std::function<void(tMapaResumo &)> muda;
        const char *mensagem;
    } casos[] = {
        {"contadores", [](tMapaResumo &x) { x.cont2 = 99; }, "Contador final não pode ser menor que inicial."},
        {"venda bruta igual ao GT", [](tMapaResumo &x) { x.gt = x.vndBruta; }, ""},
        {"GT um centavo abaixo", [](tMapaResumo &x) { x.gt = x.vndBruta - Currency::fromRaw(100); },
         "Venda Bruta não pode ser maior que Grande Total."},
        {"contábil acima do GT", [](tMapaResumo &x) { x.gt = x.vndBruta; x.acresIcm = Currency(10); },
         "Valor Contábil não pode ser maior que Grande Total.\nVerifique os cancelamentos,descontos,acréscimos e venda bruta lançado."},
        {"impostos não conferem", [](tMapaResumo &x) { x.linhas.removeLast(); },
         "Os valores lançados em impostos não conferem com Valor Contábil."},
        {"sem impostos com valor contábil", [](tMapaResumo &x) { x.linhas.clear(); },
         "Os valores lançados em impostos não conferem com Valor Contábil."},
        {"sem impostos nem valor", [](tMapaResumo &x) { x.linhas.clear(); x.vndBruta = x.cancIcm = x.descIcm = x.acresIss = Currency(); }, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        tMapaResumo x = m;
        c.muda(x);
        EXPECT_EQ(Recusa([&] { SalvarMapaResumo(x); }), QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_regs WHERE serie = 'ECF'")), 2);   // the two sound cases
}

TEST_F(MapaResumoTeste, GravaReabreComoSalvoECancela)
{
    IncluiLinhaMapa(m.linhas, linha('1', Currency(100), Currency(18)));
    // The ISS line counts toward the accounting value like the others: 100 + 4 + 50 + 20 = 174.
    IncluiLinhaMapa(m.linhas, linha('1', Currency(4), Currency(5), true));   // ISS
    IncluiLinhaMapa(m.linhas, linha('2', Currency(50)));
    IncluiLinhaMapa(m.linhas, linha('5', Currency(20)));
    const int codigo = SalvarMapaResumo(m);
    EXPECT_GT(codigo, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT especie || serie || posicao FROM fc_regs WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}),
              QStringLiteral("2DECFF"));
    EXPECT_EQ(conta(QStringLiteral("SELECT resp FROM fc_regs WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}), 999999);
    EXPECT_EQ(conta(QStringLiteral("SELECT vcontabil FROM fc_regs WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}), 174);

    tMapaResumo lido;
    ASSERT_TRUE(CarregaMapaResumo(codigo, lido));
    EXPECT_EQ(lido.gt, Currency(5000));
    EXPECT_EQ(lido.dtMovto, QDate(2024, 3, 5));
    ASSERT_EQ(lido.linhas.size(), 4);
    EXPECT_FALSE(lido.linhas[0].iss);
    EXPECT_TRUE(lido.linhas[1].iss);
    EXPECT_EQ(lido.linhas[1].base, Currency(4));
    EXPECT_EQ(lido.linhas[2].valor, Currency(50));
    EXPECT_EQ(lido.linhas[3].operacao, QChar(u'5'));
    EXPECT_EQ(lido.linhas[3].valor, Currency(20));
    // a re-save keeps the code and replaces the rows
    lido.linhas.removeLast();
    // The dropped row was worth 20, so gross sales must fall with it: 160 - 5 - 2 + 1 = 154 = 100
    // + 4 + 50. Without this the re-save would be refused for taxes that do not match.
    lido.vndBruta -= Currency(20);
    EXPECT_EQ(SalvarMapaResumo(lido), codigo);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_regsi WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_regs WHERE serie = 'ECF'")), 1);

    CancelaMapaResumo(codigo);
    ASSERT_TRUE(CarregaMapaResumo(codigo, lido));
    EXPECT_EQ(lido.posicao, QStringLiteral("C"));
    EXPECT_FALSE(CarregaMapaResumo(codigo + 1, lido));
}

TEST_F(MapaResumoTeste, ValidadorConfrontaVendasEReducao)
{
    // Sale 2 at 23:59 belongs to the 5th and sale 3 at midnight to the next day, so T1800 adds up
    // to 90 + 12 = 102, without the 50 of sale 3.
    exec("INSERT INTO venda (codigo, flagvnd, data, resp, codfil, valor, descacres) VALUES (1, 'CF', '2024-03-05 10:00:00', 10, 1, 0, 0), "
         "(2, 'CF', '2024-03-05 23:59:00', 10, 1, 0, 0), (3, 'CF', '2024-03-06 00:00:00', 10, 1, 0, 0)");
    exec("INSERT INTO vendai (nvenda, seq, codprod, quant, unitario, subtotal, aliquota) VALUES (1, 1, 1, 1, 90, 90, 'T1800'), "
         "(1, 2, 3, 1, 5, 5, 'CANC'), (2, 1, 1, 1, 12, 12, 'T1800'), (3, 1, 1, 1, 50, 50, 'T1800')");
    exec("INSERT INTO fc_ecfops (coo, ecfcod, codvnd) VALUES (10, 1, 1), (11, 1, 2), (12, 1, 3)");
    IncluiLinhaMapa(m.linhas, linha('1', Currency(100), Currency(18)));
    IncluiLinhaMapa(m.linhas, linha('2', Currency(74)));
    SalvarMapaResumo(m);
    const tValidacaoMapa v = ValidaMapaResumo(1, QDate(2024, 3, 5));
    QStringList t;
    // Each entry reads label=system/Z reduction/difference, where the difference is reduction
    // minus system: 100 - 102 = -2, and 74 - 0 = 74 for the exempt amount that no sale has.
    for (const tValidacaoMapaLinha &l : v.linhas)
        t << l.rotulo + u'=' + l.sistema.toDecimalText(2) + u'/' + l.reducaoZ.toDecimalText(2) + u'/' + l.diferenca.toDecimalText(2);
    // T1800 of the sales and the map's 18 % meet; "CANC" takes no difference
    EXPECT_EQ(t.join(u' ').toStdString(), "CANC=5.00/0.00/0.00 18,00%=102.00/100.00/-2.00 I=0.00/74.00/74.00");
    // The cancelled item's 5 stays out of the system total, which is 102 and not 107.
    EXPECT_EQ(v.totalSistema, Currency(102));
    EXPECT_EQ(v.totalEcf, Currency(174));
    EXPECT_TRUE(ValidaMapaResumo(2, QDate(2024, 3, 5)).linhas.isEmpty());
}

TEST_F(MapaResumoTeste, ConsultaEAnaliticoPorDataDoMovimento)
{
    IncluiLinhaMapa(m.linhas, linha('1', Currency(174), Currency(18)));
    const int a = SalvarMapaResumo(m);
    // issued on the last day of February for the movement of 1 March
    tMapaResumo b = m;
    b.numero = 46;
    b.emissao = QDate(2024, 2, 29);
    b.dtMovto = QDate(2024, 3, 1);
    b.codEcf = 2;
    const int cb = SalvarMapaResumo(b);
    tMapaResumo c = m;
    c.numero = 47;
    const int cc = SalvarMapaResumo(c);
    CancelaMapaResumo(cc);

    // Returns the row count. The statement and its parameters both depend on the filter, so each
    // call has to build them from the same f after its last change.
    auto linhas = [](const QString &sql, const tFiltroMapas &f) {
        TQuery q;
        return SQL_Consulta(sql, ParametrosMapas(f), &q);
    };
    tFiltroMapas f;
    f.inicio = QDate(2024, 3, 1);
    f.fim = QDate(2024, 3, 31);
    EXPECT_EQ(linhas(SqlConsultaMapas(f), f), 3);   // the cancelled map stays in the list
    f.filtro = 2;
    f.valor = 46;   // "COO" compares the reduction number
    EXPECT_EQ(linhas(SqlConsultaMapas(f), f), 1);
    f.filtro = 1;
    // The value is the ECF's code, not its ncaixa: ncaixa 2 belongs to ECF 1 and would find two
    // maps.
    f.valor = 2;
    EXPECT_EQ(linhas(SqlConsultaMapas(f), f), 1);
    f.filtro = 0;

    // the report's summary adds up exactly the maps its lines list
    TQuery q;
    SQL_Consulta(SqlAnaliticoMapas(f), ParametrosMapas(f), &q);
    QList<int> codigos;
    Currency base;
    for (q.First(); !q.Eof(); q.Next()) {
        codigos << q.FieldByName(QStringLiteral("codigo")).AsInteger();
        base += q.FieldByName(QStringLiteral("basecalc")).AsCurrency();
    }
    // The order is by movement date, so cb (1 March) precedes a (5 March) although it was saved
    // later. The cancelled cc is left out here.
    EXPECT_EQ(codigos, (QList<int>{cb, a}));
    TQuery t;
    SQL_Consulta(SqlTotaisMapas(f), ParametrosMapas(f), &t);
    // 2 × 174; the cancelled map would bring it to 522.
    EXPECT_EQ(t.FieldByName(QStringLiteral("vcontabil")).AsCurrency(), Currency(348));
    EXPECT_EQ(t.FieldByName(QStringLiteral("gt")).AsCurrency(), Currency(10000));
    EXPECT_EQ(base, Currency(348));
}
