// Saving, closing and reversing internal movements: positions by type,
// postings, pending re-saves, transfers and their reversal, refusals.
#include "MovIntTest.h"

#include "stock/posting/UnitEstMovInterna.h"
#include "stock/movimento/UnitEstMovInternaFechto.h"
#include "stock/posting/AtuEstoque.h"

#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Runs one save in a transaction of its own and returns the movement's number. A refusal leaves
// est_GravaMovInterna by exception, so Confirma is skipped; the tests of refusals rely on this
// when they count the headers afterwards.
int grava(const tMovIntCab &cab, const QList<tMovIntItem> &itens)
{
    TransacaoSql t;
    const int n = est_GravaMovInterna(cab, itens);
    t.Confirma();
    return n;
}

void encerra(int n, bool forca)
{
    TransacaoSql t;
    EncerraMovInt(n, forca);
    t.Confirma();
}

} // namespace

TEST_F(MovIntTest, AbertoSalvoDuasVezesGuardaUmCabecalhoEOsUltimosItens)
{
    Tipo(1, QStringLiteral("S"), QStringLiteral("A"));
    const int n = grava(Cab(1), {Item(1, Currency(3)), Item(2, Currency(1))});
    // The date is moved back by hand so that the next save has something to change. Without this
    // the first save would already have left today's date, and the check below would pass even if
    // the second save kept the old value.
    Exec(QStringLiteral("UPDATE movintc SET emissao = '2026-01-02 00:00:00' WHERE codigo = %1").arg(n));
    // Passing n in the header makes this an edit of the same movement, and the same number must
    // come back. The new list drops product 1 and raises product 2 from 1 to 7, so one working row
    // with 7 proves that the former list was replaced, not added to.
    EXPECT_EQ(grava(Cab(1, n), {Item(2, Currency(7))}), n);

    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM movintc")), 1);
    EXPECT_EQ(Posicao(n), QStringLiteral("A"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT emissao FROM movintc WHERE codigo = %1").arg(n)).toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM movint_tmp WHERE codigo = %1").arg(n)), 1);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quant FROM movint_tmp WHERE codprod = 2")), Currency(7));
    EXPECT_TRUE(Razao(n).isEmpty());

    // the closing posts each working item once and clears them
    encerra(n, false);
    EXPECT_EQ(Razao(n), QStringList{QStringLiteral("MI 2 -7 L")});
    EXPECT_EQ(Loja(2), Currency(-7));
    EXPECT_EQ(Posicao(n), QStringLiteral("F"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM movint_tmp")), 0);
}

TEST_F(MovIntTest, PosicaoInicialDoTipoDecideOQueOSalvarPosta)
{
    struct Caso { const char *status; const char *posicao; int temporarios; };
    const Caso casos[] = {{"F", "F", 0}, {"T", "T", 0}, {"P", "P", 1}};
    int tipo = 10;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.status);
        Tipo(++tipo, QStringLiteral("E"), QString::fromLatin1(c.status));
        // Two packages of factor 3 at 6 each: the ledger must hold 2 x 3 = 6 base units at 6 / 3 =
        // 2. The position "P" keeps its working row after posting, since such a movement can be
        // saved again, while "F" and "T" keep none.
        const int n = grava(Cab(tipo), {Item(1, Currency(2), Currency(6), Currency(3))});
        EXPECT_EQ(Posicao(n), QString::fromLatin1(c.posicao));
        // quantity in base units, unit value per base unit
        EXPECT_EQ(Razao(n), QStringList{QStringLiteral("MI 1 6 L")});
        EXPECT_EQ(Moeda(QStringLiteral("SELECT unitario FROM razaloja WHERE processo = '%1'").arg(n)), Currency(2));
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM movint_tmp WHERE codigo = %1").arg(n)), c.temporarios);
    }
    // "T" and "P" were posted at the save: the dialog's forced closing only sets "F"
    const int transito = Int(QStringLiteral("SELECT codigo FROM movintc WHERE posicao = 'T'"));
    encerra(transito, true);
    EXPECT_EQ(Posicao(transito), QStringLiteral("F"));
    EXPECT_EQ(Razao(transito).size(), 1);
    EXPECT_EQ(Loja(), Currency(18));
}

TEST_F(MovIntTest, EncerramentoRecusaPosicoesFechadaECancelada)
{
    Tipo(1, QStringLiteral("S"), QStringLiteral("A"));
    const int n = grava(Cab(1), {Item(1, Currency(1))});
    for (const char *p : {"F", "C"}) {
        Exec(QStringLiteral("UPDATE movintc SET posicao = '%1' WHERE codigo = %2").arg(QLatin1String(p)).arg(n));
        mensagens.limpa();
        EXPECT_THROW(encerra(n, false), EAbort);
        EXPECT_EQ(mensagens.ultimo(),
                  QStringLiteral("O encerramento de Movimentação Interna se dá apenas em posição \"Aberta\", \"Trânsito\" ou "
                                 "\"Pendente\".\nNão será possível finalizar o movimento nº %1.")
                      .arg(n, 4, 10, QLatin1Char('0')));
    }
    EXPECT_TRUE(Razao(n).isEmpty());
    mensagens.limpa();
    EXPECT_THROW(encerra(987, false), EAbort);
    EXPECT_EQ(mensagens.ultimo(),
              QStringLiteral("Não foi possível encerrar a movimentação interna nº 987.\nRegistro não encontrado."));
}

TEST_F(MovIntTest, PendenteSalvoDeNovoDeixaSoAsLinhasNovasNoSaldo)
{
    // former rows of both directions with factors other than 1: the balance
    // must hold exactly the new rows afterwards
    for (const char *dir : {"S", "E"}) {
        SCOPED_TRACE(dir);
        const int tipo = dir[0] == 'S' ? 1 : 2;
        Tipo(tipo, QString::fromLatin1(dir), QStringLiteral("P"));
        // The second pass starts from what the first left, so the balances are compared with their
        // values at the start of the pass. With direction S product 1 goes from 0 to -12 and back
        // up to -6; with E it goes from -6 to 6 and then to 0.
        const Currency antes1 = Loja(1), antes2 = Loja(2);
        const Currency s = dir[0] == 'S' ? Currency(-1) : Currency(1);
        const int n = grava(Cab(tipo), {Item(1, Currency(2), Currency(4), Currency(6)), Item(2, Currency(5))});
        EXPECT_EQ(Loja(1), antes1 + s * Currency(12));
        // The edit reduces product 1 from 2 x 6 = 12 to 1 x 6 = 6 units and leaves out product 2.
        // The former rows must be taken back at their full base quantity and with the right sign:
        // undoing 2 instead of 12 would leave the balance wrong, which a factor of 1 would hide.
        EXPECT_EQ(grava(Cab(tipo, n), {Item(1, Currency(1), Currency(4), Currency(6))}), n);
        EXPECT_EQ(Posicao(n), QStringLiteral("P"));
        EXPECT_EQ(Razao(n), QStringList{QStringLiteral("MI 1 %1 L").arg((s * Currency(6)).toDecimalText(0))});
        EXPECT_EQ(Loja(1), antes1 + s * Currency(6));
        EXPECT_EQ(Loja(2), antes2);   // the item dropped from the movement is taken back too
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'MP'")), 0);
}

TEST_F(MovIntTest, TipoQuatroComFatorPostaAQuantidadeEmUnidadesUmaVez)
{
    Produto(4, QStringLiteral("CAIXA"), QStringLiteral("04"));
    Tipo(1, QStringLiteral("E"), QStringLiteral("A"));
    // two boxes of 12 read by their packaging barcode at 24,00 a box
    const tMovIntLancado l = est_QuantidadeLancadaMovInt(QStringLiteral("04"), Currency(2), Currency(12), Currency(24));
    EXPECT_EQ(l.quant, Currency(24));
    EXPECT_EQ(l.unitario, Currency(2));
    // The converted quantity, value and factor go on together. If the item kept the factor 12 next
    // to the quantity 24, the closing would post 288 units instead of 24.
    tMovIntItem it = Item(4, l.quant, l.unitario, l.fator);
    const int n = grava(Cab(1), {it});
    encerra(n, false);
    EXPECT_EQ(Razao(n), QStringList{QStringLiteral("MI 4 24 L")});
    EXPECT_EQ(Loja(4), Currency(24));
    // any other product keeps the typed quantity and its factor
    const tMovIntLancado o = est_QuantidadeLancadaMovInt(QStringLiteral("00"), Currency(2), Currency(12), Currency(24));
    EXPECT_EQ(o.quant, Currency(2));
    EXPECT_EQ(o.fator, Currency(12));
}

TEST_F(MovIntTest, TransferenciaPostaAsDuasMetadesEEstornoDevolveAmbas)
{
    Config(QStringLiteral("EST_ESTOQUEDEPOSITO"), QStringLiteral("TRUE"));
    Tipo(1, QStringLiteral("S"), QStringLiteral("F"), {QStringLiteral("transf")});
    const int n = grava(Cab(1), {Item(1, Currency(5)), Item(2, Currency(3))});
    // The extra parentheses keep the commas inside the braces from being read as separate
    // arguments of the macro. An exit of 5 gives -5 in L and 5 in D, so the goods change place and
    // the total stays the same.
    EXPECT_EQ(Razao(n), (QStringList{QStringLiteral("MI 1 -5 L"), QStringLiteral("MI 1 5 D TRANSF"),
                                     QStringLiteral("MI 2 -3 L"), QStringLiteral("MI 2 3 D TRANSF")}));
    EXPECT_EQ(Loja(), Currency(-5));
    EXPECT_EQ(Deposito(), Currency(5));

    // The origin half is written before the destination half, so the lowest key of product 1 is
    // its L row. The reversal gets this one key and has to find the other half by itself.
    const qint64 k = Valor(QStringLiteral("SELECT MIN(chavepri) FROM razaloja WHERE codigo = 1")).toLongLong();
    est_EstornaItemMovInt(n, k);
    const QString info = QStringLiteral("MI-%1").arg(n);
    // A reversal deletes nothing: both halves of product 1 turn from MI to XX, and two MIX rows
    // with the opposite quantities are added, 5 against -5 in L and -5 against 5 in D. Product 2
    // stays as it was, and the balances checked next are those of product 1, back to zero.
    EXPECT_EQ(Razao(n), (QStringList{QStringLiteral("XX 1 -5 L ") + info, QStringLiteral("XX 1 5 D ") + info,
                                     QStringLiteral("MI 2 -3 L"), QStringLiteral("MI 2 3 D TRANSF"),
                                     QStringLiteral("MIX 1 5 L ") + info, QStringLiteral("MIX 1 -5 D ") + info}));
    EXPECT_EQ(Loja(), Currency(0));
    EXPECT_EQ(Deposito(), Currency(0));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(unitario) FROM razaloja WHERE movto = 'MIX'")), Currency(0));
}

TEST_F(MovIntTest, EstornoDeTransferenciaComOutraPostagemNoMeioAchaAMetadeCerta)
{
    // origin and destination halves with another workstation's row between
    // them, with the link of the closing and as rows written before it
    Config(QStringLiteral("EST_ESTOQUEDEPOSITO"), QStringLiteral("TRUE"));
    Tipo(1, QStringLiteral("S"), QStringLiteral("F"), {QStringLiteral("transf")});
    for (bool comVinculo : {true, false}) {
        SCOPED_TRACE(comVinculo);
        // Both passes use movement 50, so the rows of the first must go before it is inserted
        // again and before the MIX rows are counted.
        Exec(QStringLiteral("DELETE FROM razaloja"));
        Exec(QStringLiteral("DELETE FROM movintc"));
        Exec(QStringLiteral("INSERT INTO movintc (codigo, movint, posicao, tipo, est, codfil) VALUES (50, 1, 'F', 'S', 'L', 1)"));
        const QDateTime d = QDateTime::currentDateTime();
        TransacaoSql t;
        const qint64 origem = est_AtuEstoque(1, "MI", "50", d, Currency(-4), 0, 0, 0, Currency(2), Currency(0), "L", 1, QString());
        const qint64 alheia = est_AtuEstoque(1, "VE", "777", d, Currency(-1), 0, 0, 0, Currency(5), Currency(0), "D", 1, QString());
        const qint64 destino = est_AtuEstoque(1, "MI", "50", d, Currency(4), 0, 0, 0, Currency(2), Currency(0), "D", 1, "TRANSF");
        if (comVinculo)
            SQL_Executa(QStringLiteral("INSERT INTO movint_transf (chavepri, chavedest, codigo) VALUES (%1, %2, 50)")
                            .arg(origem)
                            .arg(destino));
        t.Confirma();
        // The key right after the origin belongs to the VE row of document 777. This makes the
        // case meaningful: a reversal that took the next key as the destination would mark that
        // row. The link row, when present, names the destination; without it the half has to be
        // recognised by its own data.
        ASSERT_EQ(alheia, origem + 1);

        est_EstornaItemMovInt(50, origem);
        EXPECT_EQ(Valor(QStringLiteral("SELECT movto FROM razaloja WHERE chavepri = %1").arg(alheia)).toString().trimmed(),
                  QStringLiteral("VE"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT movto FROM razaloja WHERE chavepri = %1").arg(destino)).toString().trimmed(),
                  QStringLiteral("XX"));
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'MIX'")), 2);
    }
}

TEST_F(MovIntTest, EstornoDeLinhaInexistenteOuMovimentoCanceladoERecusado)
{
    Tipo(1, QStringLiteral("S"), QStringLiteral("F"));
    const int n = grava(Cab(1), {Item(1, Currency(1))});
    EXPECT_THROW(est_EstornaItemMovInt(n, 999999), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));
    Exec(QStringLiteral("UPDATE movintc SET posicao = 'C' WHERE codigo = %1").arg(n));
    const qint64 k = Valor(QStringLiteral("SELECT chavepri FROM razaloja")).toLongLong();
    EXPECT_THROW(est_EstornaItemMovInt(n, k), EAbort);
    EXPECT_EQ(Razao(n), QStringList{QStringLiteral("MI 1 -1 L")});
}

TEST_F(MovIntTest, SalvarRecusaUsuarioSemDireitoEOrigemJaFechada)
{
    Tipo(1, QStringLiteral("E"), QStringLiteral("F"), {QStringLiteral("userchk")});
    Exec(QStringLiteral("INSERT INTO movintu (codigo, coduser, inserir, cancelar, estorno) VALUES (1, 1, '0', '1', '1')"));
    EXPECT_THROW(grava(Cab(1), {Item(1, Currency(1))}), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Inserção/Edição não permitido - Acesso restrito."));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM movintc")), 0);

    // an entry taking in another branch's movement closes it, once
    Tipo(2, QStringLiteral("E"), QStringLiteral("F"));
    // Movement 40 stands in transit at branch 2. The entry below names it as its origin, and
    // saving the entry has two effects on it: the position becomes "F" and codorigem receives the
    // number of the new entry, which ties the two together.
    Exec(QStringLiteral("INSERT INTO movintc (codigo, movint, posicao, tipo, codfil) VALUES (40, 2, 'T', 'S', 2)"));
    tMovIntCab c = Cab(2);
    c.codOrigem = 40;
    const int n = grava(c, {Item(1, Currency(1))});
    EXPECT_EQ(Posicao(40), QStringLiteral("F"));
    EXPECT_EQ(Int(QStringLiteral("SELECT codorigem FROM movintc WHERE codigo = 40")), n);
    mensagens.limpa();
    // The same header is saved again as a new entry, but movement 40 is now closed and the save is
    // refused. The final count of 2 is movement 40 and the first entry, so the second header left
    // nothing behind.
    EXPECT_THROW(grava(c, {Item(1, Currency(1))}), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("A Movimentação Interna de origem nº 40 já se encontra em posição \"Fechado.\n"
                                                 "Não é possível finalizar o processo."));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM movintc")), 2);
}

TEST_F(MovIntTest, AlterarCustoGravaOCustoEOLog)
{
    Tipo(1, QStringLiteral("E"), QStringLiteral("A"), {QStringLiteral("alterarcusto")});
    // The type starts open and nothing is closed here, so the cost is changed by the save itself.
    // Product 1 goes from 2 to 7 and the old value moves to custoant; product 2 comes in at the
    // cost it already has and must add no log row.
    grava(Cab(1), {Item(1, Currency(1), Currency(7)), Item(2, Currency(1), Currency(1))});
    EXPECT_EQ(Moeda(QStringLiteral("SELECT custo FROM estoque WHERE codigo = 1")), Currency(7));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT custoant FROM estoque WHERE codigo = 1")), Currency(2));
    // the unchanged cost writes no log row
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM logcad WHERE tabela = 'ESTOQUE' AND campo = 'CUSTO'")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT pk FROM logcad WHERE tabela = 'ESTOQUE'")), 1);
}

TEST_F(MovIntTest, DialogoDeEncerramentoFechaComAsObservacoes)
{
    Tipo(1, QStringLiteral("S"), QStringLiteral("A"));
    Tipo(2, QStringLiteral("S"), QStringLiteral("T"));
    const int aberto = grava(Cab(1), {Item(1, Currency(2))});
    const int transito = grava(Cab(2), {Item(2, Currency(3))});
    for (int n : {aberto, transito}) {
        TFormEstMovInternaFechto f;
        f.SetTag(n);
        f.show();
        EXPECT_EQ(f.Controle<QLabel>(QStringLiteral("lblTitulo"))->text(),
                  QStringLiteral("Encerramento do lançamento nº %1").arg(n, 6, 10, QLatin1Char('0')));
        f.Controle<QPlainTextEdit>(QStringLiteral("edtObs"))->setPlainText(QStringLiteral("CONFERIDO"));
        f.btnOkClick();
        EXPECT_TRUE(f.Encerrado());
        EXPECT_EQ(Posicao(n), QStringLiteral("F"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT obs FROM movintc WHERE codigo = %1").arg(n)).toString(), QStringLiteral("CONFERIDO"));
    }
    // the open one was posted by the dialog, the one in transit only once at its save
    EXPECT_EQ(Razao(aberto), QStringList{QStringLiteral("MI 1 -2 L")});
    EXPECT_EQ(Razao(transito), QStringList{QStringLiteral("MI 2 -3 L")});
}

// A movement saved open under a type later set to start "in transit" was
// never posted: the dialog posts its items (the type's position follows)
// instead of closing it with nothing posted; closing it again posts no more.
TEST_F(MovIntTest, DialogoPostaOAbertoMesmoQueOTipoTenhaPassadoATransito)
{
    Tipo(1, QStringLiteral("S"), QStringLiteral("A"));
    const int n = grava(Cab(1), {Item(1, Currency(4))});
    // After this update the movement is still "A" while its type says "T". The first OK must
    // decide by the movement: it posts the 4 units and moves to "T". The second finds "T" and
    // moves to "F" with the ledger unchanged.
    Exec(QStringLiteral("UPDATE movint SET status = 'T' WHERE codigo = 1"));
    for (const char *posicao : {"T", "F"}) {
        SCOPED_TRACE(posicao);
        TFormEstMovInternaFechto f;
        f.SetTag(n);
        f.show();
        f.btnOkClick();
        EXPECT_EQ(Posicao(n), QString::fromLatin1(posicao));
        EXPECT_EQ(Razao(n), QStringList{QStringLiteral("MI 1 -4 L")});
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM movint_tmp WHERE codigo = %1").arg(n)), 0);
    }
}
