// The internal movement consult: the search with its totals, the
// cancellation with a reason, the note hand-off's items and checks, and the
// actions that wait for screens of other libraries.
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/consulta/UnitEstMovInternaConsulta.h"
#include "stock/motivos/InfoMotivo.h"
#include "stock/posting/AtuEstoque.h"
#include "stock/posting/NotaMovInterna.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Dialogos.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Seeds three movements, then lets the tests drive the consult form or call the posting functions
// directly and check the tables and the message log. Movement 100 is closed with two lines, 101 is
// open with no ledger rows, and 102 is closed but lies outside the searched month. The helpers fix
// the search period and answer the reason dialog through a scripted callback, which has to be in
// place before the click that opens the dialog.
class MovInternaConsultaTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        Config(QStringLiteral("ESTADO"), QStringLiteral("SP"));
        Produto(10, QStringLiteral("PARAFUSO"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(3));
        Produto(11, QStringLiteral("PORCA"), QStringLiteral("00"), QStringLiteral("UN"), Currency(2), Currency(5));
        // The mark picks the CFOP and CST pair of a note item: product 10 with 'T' goes out with
        // 5915 and 000, product 11 with 'F' with 5916 and 060.
        Exec(QStringLiteral("UPDATE estoque SET icms_sai = 'T' WHERE codigo = 10"));
        Exec(QStringLiteral("UPDATE estoque SET icms_sai = 'F' WHERE codigo = 11"));
        Exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'SAO PAULO', 'SP'), (2, 'RIO DE JANEIRO', 'RJ')"));
        // Person 5 lives in the state set as ESTADO, person 6 in another one, and person 7 has no
        // city, so no state can be found for it. The note tests depend on these three situations.
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, municipio) VALUES (5, 'OFICINA', 1), (6, 'FILIAL RJ', 2), (7, 'SEM UF', NULL)"));
        Exec(QStringLiteral("INSERT INTO movint (codigo, nome, movto, userchk, cfoptribe, cfopste, cfoptribi, cfopsti, cst1, cst2, "
                            "transf) VALUES (1, 'REMESSA PARA CONSERTO', 'S', '0', 5915, 5916, 6915, 6916, '000', '060', '0')"));
        // Quantities are negative because these are exits. Movement 100 is worth 2 x 3 + 1 x 5 =
        // 11, the total the search has to show.
        Movimento(100, QStringLiteral("F"), 5, QDate(2026, 3, 2), {{10, -2, 3}, {11, -1, 5}});
        Movimento(101, QStringLiteral("A"), 6, QDate(2026, 3, 3), {});
        // April is outside the period that Pesquisa sets, but the 9 units still count in the
        // balance of product 10 that the cancellation test reads.
        Movimento(102, QStringLiteral("F"), 5, QDate(2026, 4, 3), {{10, -9, 1}});
        mensagens.limpa();
    }
    // The dialog script and the note generator are not members of the fixture, so they would
    // outlive the test. Emptying them keeps a later test from calling a lambda whose captured
    // locals are gone.
    void TearDown() override
    {
        Dialogos::SetRoteiro({});
        SetGeradorNfeMovInterna({});
        EstoqueTest::TearDown();
    }
    // Inserts the header directly and posts the lines through est_AtuEstoque, so ledger and
    // balance agree. The header is fixed as an exit of type 1 in branch 1. An empty list leaves a
    // header without ledger rows, which is what movement 101 needs.
    void Movimento(int codigo, const QString &posicao, int resp, const QDate &dia, const QList<std::tuple<int, int, int>> &linhas)
    {
        const QDateTime d(dia, QTime(10, 0));
        SQL_Executa(QStringLiteral("INSERT INTO movintc (codigo, movint, posicao, tipo, codfil, resp, dtstatus, emissao, coduser, est) "
                                   "VALUES (:c, 1, :p, 'S', 1, :r, :d, :d2, 1, 'L')"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("p"), posicao}, {QStringLiteral("r"), resp},
                     {QStringLiteral("d"), d}, {QStringLiteral("d2"), d}});
        // The movement's code goes into the ledger as text under 'MI', so queries have to compare
        // processo with '100' and not with a number.
        for (const auto &[produto, quant, unit] : linhas)
            est_AtuEstoque(produto, QStringLiteral("MI"), QString::number(codigo), d, Currency(quant), 0, 0, 0, Currency(unit),
                           Currency(0), QStringLiteral("L"), 1, QString());
    }
    // Searches March 2026 with the given position index, 0 being the general one. Calling the
    // click handler directly lets an EAbort from the search reach the caller's EXPECT_THROW.
    void Pesquisa(TFormEstMovInternaConsulta &f, int posicao = 0)
    {
        f.edtDt1->SetData(QDate(2026, 3, 1));
        f.edtDt2->SetData(QDate(2026, 3, 31));
        f.boxPosicao->setCurrentIndex(posicao);
        f.btnPesquisarClick();
    }
    void Motivo(const QString &texto)
    {
        // The text is captured by value because the script runs after this helper has returned.
        // The static_cast holds only while the reason form is the dialog that opens; another
        // dialog would be read as the wrong type.
        Dialogos::SetRoteiro([=](QDialog &d) {
            auto &f = static_cast<TFormInfoMotivo &>(d);
            f.edtMotivo()->setText(texto);
            // QLineEdit emits textEdited for typing but not for setText, so the signal is sent by
            // hand to let the form react as it would to a user.
            emit f.edtMotivo()->textEdited(texto);
            f.findChild<QPushButton *>(QStringLiteral("btnSalvar"))->click();
        });
    }
};

// The movement type's code: blank or 0 stands for every type (" Geral"), a
// code shows its type's name.
TEST_F(MovInternaConsultaTest, TipoDeMovimentoZeroEGeral)
{
    TFormEstMovInternaConsulta f;
    f.show();
    for (const QString &vazio : {QString(), QStringLiteral("0")}) {
        f.edtMovto->setText(vazio);
        // Clearing the label makes the second round prove something; otherwise " Geral" could be
        // left over from the first.
        f.lblMovto->clear();
        f.SaiMovto();
        EXPECT_EQ(f.edtMovto->text(), QStringLiteral("0"));
        EXPECT_EQ(f.lblMovto->text(), QStringLiteral(" Geral"));
    }
    f.edtMovto->setText(QStringLiteral("1"));
    f.SaiMovto();
    EXPECT_EQ(f.edtMovto->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.lblMovto->text().contains(QStringLiteral("REMESSA PARA CONSERTO"))) << f.lblMovto->text().toStdString();
}

TEST_F(MovInternaConsultaTest, PesquisaDoPeriodoComTotaisEPosicao)
{
    TFormEstMovInternaConsulta f;
    f.show();
    Pesquisa(f);
    // Movements 100 and 101 fall in March. The form's cursor stays on 100, the first row, and
    // other tests rely on that when they click a button straight after the search.
    ASSERT_EQ(f.tQry.RecordCount(), 2);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("CODPK")).AsInteger(), 100);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("TOTAL")).AsCurrency(), Currency(11));
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("PESSOA")).AsString(), QStringLiteral("5.OFICINA"));
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("MOVIMENTO")).AsString(), QStringLiteral("1.REMESSA PARA CONSERTO"));
    EXPECT_FALSE(f.tQry.FieldByName(QStringLiteral("UF")).Visible()) << "hidden for user 1";
    EXPECT_EQ(f.TituloImpressao(),
              QStringLiteral("Registros de Movimentação Interna entre 01/03/2026 e 31/03/2026\nMovimento:  0.Geral :: Posição:  Geral"));

    f.Comecar();
    // Index 1 keeps the open movements, so 101 remains and the closed 100 drops out.
    Pesquisa(f, 1);
    ASSERT_EQ(f.tQry.RecordCount(), 1);
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("CODPK")).AsInteger(), 101);

    f.Comecar();
    f.boxFiltro->setCurrentIndex(TFormEstMovInternaConsulta::fPessoa);
    // A filter by person with no code aborts the search. Once the code is filled in, the same form
    // searches again without another Comecar, and person 6 has movement 101 alone.
    EXPECT_THROW(Pesquisa(f), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Favor informar o campo \"Pessoa\"."));
    f.edtCodFiltro->setText(QStringLiteral("6"));
    Pesquisa(f);
    EXPECT_EQ(f.tQry.RecordCount(), 1);
}

TEST_F(MovInternaConsultaTest, CancelamentoEstornaCadaLinhaEGuardaOMotivo)
{
    // Movement 101 is still open. The position is checked before the reason is asked, so no dialog
    // script is needed yet.
    EXPECT_THROW(est_CancelaMovInterna(101), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("O cancelamento está disponível para operações em posição \"Fechado\"."));

    Exec(QStringLiteral("UPDATE movint SET userchk = '1'"));
    // The user may insert and reverse but not cancel, so the refusal that follows can come from
    // the cancelar column alone. The rights row matters because userchk was just set to '1' for
    // the type.
    Exec(QStringLiteral("INSERT INTO movintu (codigo, coduser, inserir, cancelar, estorno) VALUES (1, 1, '1', '0', '1')"));
    EXPECT_THROW(est_CancelaMovInterna(100), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Cancelamento não permitido - Acesso restrito ao movimento."));
    Exec(QStringLiteral("UPDATE movintu SET cancelar = '1'"));

    Motivo(QStringLiteral("LANCADO EM DUPLICIDADE"));
    TFormEstMovInternaConsulta f;
    f.show();
    Pesquisa(f);
    // Cancels the row under the cursor, movement 100. The script set above fills in the reason and
    // saves it.
    f.btnCancelarClick();
    TQuery q;
    // The reversal adds 'MI-' rows beside the 'MI' ones, with the sign turned and the unit value
    // kept: -2 at 3 becomes 2 at 3.
    q.SetSQL(QStringLiteral("SELECT codigo, quant, unitario FROM razaloja WHERE movto = 'MI-' AND processo = '100' ORDER BY chavepri"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("QUANT")).AsCurrency(), Currency(2));
    EXPECT_EQ(q.FieldByName(QStringLiteral("UNITARIO")).AsCurrency(), Currency(3));
    // The balance runs -2 - 9 + 2 = -9.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codprod = 10")), Currency(-9)) << "only movement 102 stays out";
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM movintc WHERE codigo = 100")).toString(), QStringLiteral("C"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT motivo FROM motivos WHERE codvinculo = 100 AND tabela = 'MOVINTC'")).toString().trimmed(),
              QStringLiteral("LANCADO EM DUPLICIDADE"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT dtstatus FROM movintc WHERE codigo = 100")).toDateTime().date(), QDate::currentDate());

    EXPECT_THROW(est_CancelaMovInterna(100), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("O cancelamento está disponível para operações em posição \"Fechado\"."));
    // a second cancellation that read the position before the first one committed reverses nothing
    {
        // Calling the reversal directly skips the position check of est_CancelaMovInterna, so the
        // abort has to come from the reversal itself. The transaction is not committed, so leaving
        // the block undoes it.
        TransacaoSql tr;
        EXPECT_THROW(est_EstornaMovInterna(100, QDateTime::currentDateTime()), EAbort);
    }
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'MI-' AND processo = '100'")), 2);
}

TEST_F(MovInternaConsultaTest, ItensDaNotaDeMovimentoAbertoEFechado)
{
    // closed: from the ledger, the substitution CFOP for an "F" item
    tEst_NotaMovInterna n = est_DadosNfeMovInterna(100);
    // The ledger holds exits as negative numbers, but the note carries them as positive
    // quantities.
    ASSERT_EQ(n.itens.size(), 2);
    EXPECT_EQ(n.operacao, QStringLiteral("S"));
    EXPECT_EQ(n.pessoa, 5);
    EXPECT_EQ(n.natureza, QStringLiteral("REMESSA PARA CONSERTO"));
    EXPECT_EQ(n.texto, QStringLiteral("Referente a Mov.Interna nº 100."));
    EXPECT_EQ(n.itens[0].codigo, 10);
    EXPECT_EQ(n.itens[0].quant, Currency(2));
    EXPECT_EQ(n.itens[0].unitario, Currency(3));
    EXPECT_EQ(n.itens[0].cfop, 5915);
    EXPECT_EQ(n.itens[0].cst, QStringLiteral("000"));
    EXPECT_EQ(n.itens[1].cfop, 5916);
    EXPECT_EQ(n.itens[1].cst, QStringLiteral("060"));

    // open: from the working items, averaged; a person of another state takes the interstate CFOPs
    Exec(QStringLiteral("INSERT INTO movint_tmp (codigo, codprod, quant, unitario, data, coduser) VALUES "
                        "(101, 10, 1, 2, '2026-03-03 10:00:00', 1), (101, 10, 3, 4, '2026-03-03 10:00:00', 1)"));
    // Both working rows are of product 10 and merge into one item of 1 + 3 = 4 units. The unit
    // value is weighted by quantity, (1 x 2 + 3 x 4) / 4 = 3.5, where a plain mean would give 3.
    // Currency keeps four decimals, so 3.5 is raw 35000.
    n = est_DadosNfeMovInterna(101);
    ASSERT_EQ(n.itens.size(), 1);
    EXPECT_EQ(n.itens[0].quant, Currency(4));
    EXPECT_EQ(n.itens[0].unitario, Currency::fromRaw(35000));
    EXPECT_EQ(n.itens[0].un, QStringLiteral("UN"));
    EXPECT_EQ(n.itens[0].cfop, 6915);

    // Each entry spoils one value that the note needs and names the message expected for it. With
    // cfopste at 0, product 10 still has its CFOP, so it is product 11 that makes the note fail.
    struct Caso { const char *preparo; const char *msg; };
    const Caso casos[] = {
        {"UPDATE movintc SET resp = 7 WHERE codigo = 100",
         "UF (Estado) da pessoa informada na movimentação é inválido.\nFavor verificar o cadastro."},
        {"UPDATE movint SET cst3 = '40'",
         "CST/CSOSN para geração da Nota Fiscal está inválido.\nFavor atualizar o cadastro da Movimentação Interna."},
        {"UPDATE movint SET cfopste = 0",
         "CFOP para geração de Nota Fiscal não informado.\nFavor atualizar o cadastro da Movimentação Interna."},
        {"UPDATE movint SET piscof = 9",
         "Código da Tabela PIS/COFINS no cadastro da Movimentação Interna é inválido.\nAtualize o cadastro e tente novamente."}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.preparo);
        // Without the rollback the first case would leave person 7 on movement 100, and the later
        // cases would start from data already spoiled.
        TransacaoSql desfeita;   // rolled back at the end of the case
        Exec(QString::fromLatin1(c.preparo));
        EXPECT_THROW(est_DadosNfeMovInterna(100), EAbort);
        EXPECT_EQ(mensagens.ultimo(), QString::fromUtf8(c.msg));
    }
}

TEST_F(MovInternaConsultaTest, NotaPeloGanchoDoFiscalEAberturaDoLancamento)
{
    TFormEstMovInternaConsulta f;
    f.show();
    Pesquisa(f);
    // No generator is set at this point, so the button aborts with a message instead of building a
    // note.
    EXPECT_THROW(f.btnNfeClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Função indisponível neste momento."));
    // The opened form carries the movement's code in its Tag. Starting from -1 tells a dialog that
    // never opened apart from one with Tag 0.
    int aberto = -1;
    Dialogos::SetRoteiro([&](QDialog &d) { aberto = dynamic_cast<TFormPadrao &>(d).Tag(); });
    f.btnF6Click();
    EXPECT_EQ(aberto, 100);
    Dialogos::SetRoteiro({});

    int checado = 0;
    tEst_NotaMovInterna emitida;
    // The generator is a pair of callbacks: one gets the movement's code for checking, the other
    // the finished note. Both write to locals of this test, and TearDown removes them.
    SetGeradorNfeMovInterna({[&](int c) { checado = c; }, [&](const tEst_NotaMovInterna &n) { emitida = n; }});
    f.btnNfeClick();
    EXPECT_EQ(checado, 100);
    EXPECT_EQ(emitida.movimento, 100);
    EXPECT_EQ(emitida.itens.size(), 2);

    // Puts the cursor back on movement 100, which is closed and therefore cannot be finalised.
    f.tQry.First();
    EXPECT_THROW(f.btnFinalizarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Disponível somente para lançamentos em \"Aberto\" ou \"Trânsito\"."));
}
