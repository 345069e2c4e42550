// The MDF-e entry form: notes by number and by load list, typed keys of
// other issuers, drivers, loading cities and states crossed, the save into
// FC_MDFE and its child tables, and reopening what was saved.
#include "MdfeTest.h"
#include "common/Povoado.h"

#include "fiscal/mdfe/UnitFisco_MdfeReg.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// Besides the notes inserted here, the tests lean on rows of the base fixture: manifest 1, vehicle
// 7, the drivers and the cities. Queries for the newly saved manifest therefore filter on codmdfe
// <> 1.
class MdfeEntrada : public Povoado<MdfeTest>
{
protected:
    void Povoa() override
    {
        // notes of branch 1: 500 authorised (its items weigh 12,5 kg), 501 authorised without item weights, 502 rejected
        exec("INSERT INTO estoque (codigo, nome, pesob) VALUES (1, 'SACO', 2.5)");
        // The header weights are chosen to tell the two sources apart. Note 200 says 99 but its
        // item gives 5 x 2,5 = 12,5, so a 99 in the grid would mean the items were ignored. Note
        // 201 has no items and must fall back to its own 7.
        exec("INSERT INTO fc_nf (codigo, numero, resp, nfe_key, nfe_sit, codfil, totnf, pesob) VALUES "
             "(200, 500, 20, :k1, 'A', 1, 150, 99), (201, 501, 21, :k2, 'A', 1, 80, 7), (202, 502, 20, :k3, 'R', 1, 30, 1)",
             {{QStringLiteral("k1"), chaveNFe(50)}, {QStringLiteral("k2"), chaveNFe(51)}, {QStringLiteral("k3"), chaveNFe(52)}});
        exec("INSERT INTO fc_nfi (codigo, seq, codprod, quant) VALUES (200, 1, 1, 5)");
        exec("INSERT INTO at_rneio (codigo, codfil) VALUES (9, 1)");
        // Load list 9 reaches the notes through its orders: 700 leads to note 201 and 701 to note
        // 202 by way of fc_nfref. The list thus mixes an authorised note with a rejected one.
        exec("INSERT INTO at_rneioi (codigo, pedido, tipo) VALUES (9, 700, 'M'), (9, 701, 'M')");
        exec("INSERT INTO movintc (codigo, codfil) VALUES (700, 1), (701, 1)");
        exec("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (201, 700, 'M'), (202, 701, 'M')");
        // Drawing one number here moves the counter past the code already taken, so the form's
        // save does not collide with manifest 1.
        SQL_PegaNumero(QStringLiteral("fc_mdfe"));   // the fixture's manifest holds code 1
        // The key dialog would block a test waiting for a user, so the hook answers in its place
        // with one fixed key.
        TFormFisco_MdfeReg::SetDialogoChaves([](const QString &, const QString &, int) { return QStringList{chaveNFe(60)}; });
    }
    void TearDown() override
    {
        // The hook is static and outlives the fixture object; it is cleared so that a later test
        // does not inherit these answers.
        TFormFisco_MdfeReg::SetDialogoChaves({});
        MdfeTest::TearDown();
    }
    int conta(const char *sql) { return texto(sql).toInt(); }
};

// One long scenario, because the save at the end is checked against what the earlier steps left in
// the grid and lists. The steps that must abort are mixed in on purpose: the later row counts show
// that they added nothing.
TEST_F(MdfeEntrada, SalvaEReabreOManifesto)
{
    TFormFisco_MdfeReg f;
    f.show();
    f.edtSerie->setText(QStringLiteral("2"));
    f.edtUFDescarregamento->setCurrentIndex(f.edtUFDescarregamento->findText(QStringLiteral("PR")));
    f.edtCodVeiculo->setText(QStringLiteral("7"));
    f.edtCodVeiculoExit();
    EXPECT_TRUE(f.lblVeiculo->text().contains(QStringLiteral("VOLVO FH - SC - Placa: ABC1D23")));
    EXPECT_TRUE(f.lblVeiculo->text().contains(QStringLiteral("Carroceria: Aberta - Rodado: Cavalo Mecânico")));
    f.boxFiltro->setCurrentIndex(1);
    f.boxFiltroClick();
    f.edtCodigo->setText(QStringLiteral("500"));
    f.edtCodigoExit();
    f.btnPesquisarClick();
    // Row 0 holds the titles, so the first note is in row 1 and RowCount is one more than the
    // number of lines.
    EXPECT_EQ(f.grid()->Cells(TFormFisco_MdfeReg::ColPeso, 1), QStringLiteral("12,50"));   // weighed by its items
    EXPECT_EQ(f.grid()->Cells(TFormFisco_MdfeReg::ColCidade, 1), QStringLiteral("CURITIBA"));
    f.boxFiltro->setCurrentIndex(2);
    f.boxFiltroClick();
    f.edtCodigo->setText(QStringLiteral("9"));
    f.edtCodigoExit();
    mensagens.limpa();
    EXPECT_THROW(f.btnPesquisarClick(), EAbort);   // the load list holds a rejected note: nothing added
    // The rejected note is named first, with key and value, and the general refusal follows. Note
    // 201 of the same list is authorised and still does not enter the grid.
    EXPECT_EQ(mensagens.textos(),
              (QStringList{QStringLiteral(" Nota Rejeitada numero: 502\n chave") + chaveNFe(52) + QStringLiteral("\n valor total: 30,00"),
                           QStringLiteral("Existem notas rejeitadas no romaneio. Acerte antes de gerar o MDF-e")}));
    // With the rejected note turned into a cancelled one the list goes through, and the cancelled
    // note is simply left out: titles + 500 + 501 = 3 rows.
    exec("UPDATE fc_nf SET nfe_sit = 'C' WHERE codigo = 202");
    f.edtCodigo->setText(QStringLiteral("9"));
    f.edtCodigoExit();
    f.btnPesquisarClick();
    ASSERT_EQ(f.grid()->RowCount(), 3);
    EXPECT_EQ(f.grid()->Cells(TFormFisco_MdfeReg::ColPeso, 2), QStringLiteral("7,00"));   // no item weights: the note's own
    // 150 + 80 = 230. The 30 of the cancelled note is not in it.
    EXPECT_EQ(f.edtValorTotal->Valor(), Currency(230));

    // typed keys of Joinville
    f.edtCodCidadeDescarregamento->setText(QStringLiteral("2"));
    mensagens.limpa();
    EXPECT_THROW(f.btnCidadeDescarregamentoClick(), EAbort);   // Joinville is not in PR
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Informe a cidade corretamente."));
    // The same city code is accepted once the unloading state matches, which shows that the
    // refusal came from the state and not from the code.
    f.edtUFDescarregamento->setCurrentIndex(f.edtUFDescarregamento->findText(QStringLiteral("SC")));
    f.edtCodCidadeDescarregamento->setText(QStringLiteral("2"));
    f.btnCidadeDescarregamentoClick();
    EXPECT_EQ(f.grid()->Cells(TFormFisco_MdfeReg::ColNumero, 3), QStringLiteral("Manual"));
    // Two notes from the database plus one typed key. The typed key counts as a document although
    // it brings no value or weight of its own.
    EXPECT_EQ(f.edtQtNFe->Valor(), Currency(3));

    f.edtCodCondutor->setText(QStringLiteral("10"));
    f.Button1Click();
    f.edtCodCondutor->setText(QStringLiteral("10"));
    // The driver added just before stays alone in the list; the count of 1 in fc_mdfe_condutores
    // after the save confirms it.
    EXPECT_THROW(f.Button1Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Já existe esse condutor lançado"));
    f.edtCodCidadeCarregamento->setText(QStringLiteral("1"));
    f.Button2Click();
    f.edtCodCidadeCarregamento->setText(QStringLiteral("3"));   // Curitiba: not the first one's state
    EXPECT_THROW(f.Button2Click(), EAbort);
    f.edtUFPercurso->setCurrentIndex(f.edtUFPercurso->findText(QStringLiteral("PR")));
    f.Button3Click();
    f.Button3Click();   // already listed: ignored
    // Titles plus one state: the second click adds no row and, unlike a repeated driver, does not
    // abort.
    EXPECT_EQ(f.gridPercurso->RowCount(), 2);
    f.edtObsContribuinte->setPlainText(QStringLiteral("Carga fragil"));
    f.edtObsFisco->setPlainText(QStringLiteral("Sem escolta"));
    // The totals are typed over the computed ones, 300 in place of 230, as a user does to include
    // the value of the typed key.
    f.edtValorTotal->SetValor(Currency(300));
    f.edtPesoTotal->SetValor(Currency(50));

    // the typed keys make the save ask whether their values were added
    mensagens.respostas = {false};
    // Answering no must stop the save before anything is written, hence the count that follows.
    EXPECT_THROW(f.btnF7Click(), EAbort);
    EXPECT_TRUE(mostrou(QStringLiteral("Acerte o valor dos totais no canto inferior da tela!")));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM fc_mdfe"), 1);   // only the fixture's
    mensagens.respostas = {true};
    f.btnF7Click();
    const QString novo = texto("SELECT MAX(codigo) FROM fc_mdfe");
    // The order of the two replacements matters. On 300.0000, removing .00 first would leave
    // 30000; removing .0000 first gives 300, and the second pass then handles columns with two
    // decimals.
    EXPECT_EQ(texto("SELECT modelo || '|' || TRIM(serie) || '|' || status || '|' || TRIM(ufdescarregamento) || '|' || qtnf || '|' || "
                    "valortotal || '|' || pesobruto || '|' || TRIM(obsc) || '|' || TRIM(obsf) FROM fc_mdfe WHERE codigo <> 1")
                  .replace(QStringLiteral(".0000"), QString()).replace(QStringLiteral(".00"), QString()),
              QStringLiteral("58|2|A|SC|3|300|50|Carga fragil|Sem escolta"));
    // Notes of the database and typed keys go to different tables: 2 here and 1 in
    // fc_mdfe_local_chavemanual make up the 3 of qtnf.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM fc_mdfe_nfs WHERE codmdfe <> 1"), 2);
    EXPECT_EQ(texto("SELECT nfkeymanual FROM fc_mdfe_local_chavemanual WHERE codmdfe <> 1"), chaveNFe(60));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM fc_mdfe_condutores WHERE codmdfe <> 1"), 1);
    EXPECT_EQ(texto("SELECT uf FROM fc_mdfe_percursos WHERE codmdfe <> 1"), QStringLiteral("PR"));

    // reopened: each text in its own box, the lines and lists back
    TFormFisco_MdfeReg g;
    // The tag carries the code of the manifest to open and has to be set before show; the form
    // above, left without a tag, started a new one.
    g.SetTag(novo.toInt());
    g.show();
    EXPECT_EQ(g.edtObsContribuinte->toPlainText(), QStringLiteral("Carga fragil"));
    EXPECT_EQ(g.edtObsFisco->toPlainText(), QStringLiteral("Sem escolta"));
    EXPECT_EQ(g.grid()->RowCount(), 4);
    EXPECT_EQ(g.gridCondutores->Cells(1, 1), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(g.gridDescarregamento->Cells(1, 1), QStringLiteral("JOINVILLE"));
    // The stored 300 must come back. Summing the notes again on opening would give 230 and lose
    // what the user typed.
    EXPECT_EQ(g.edtValorTotal->Valor(), Currency(300));
}

TEST_F(MdfeEntrada, LimitesEChecagens)
{
    TFormFisco_MdfeReg f;
    f.show();
    // The ten rows go straight into the grid, past the checks of Button1Click. Their codes run
    // from 100 to 109, so driver 11 is no duplicate and the limit is what refuses it.
    for (int i = 0; i < 10; ++i) f.gridCondutores->Adicionar({QString::number(100 + i), QStringLiteral("X")});
    f.edtCodCondutor->setText(QStringLiteral("11"));
    EXPECT_THROW(f.Button1Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("O máximo permitido no MDF-e são de 10 condutores."));
    f.boxFiltro->setCurrentIndex(1);
    f.boxFiltroClick();
    // Note 502 exists but is rejected; the search by number gives the same message for that as for
    // a note it cannot find.
    EXPECT_THROW(f.GridNFePorNumero(QStringLiteral("502")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não encontrado ou nota não autorizada!"));
    // the save's first check
    f.gridCondutores->Limpar();
    EXPECT_THROW(f.btnF7Click(), EAbort);
    EXPECT_TRUE(mostrou(QStringLiteral("Não é possível finalizar.\nNenhum item foi lançado no documento.")));

    // an authorised manifest is not saved over
    exec("UPDATE fc_mdfe SET posicao = 'A', mdfe_key = :k WHERE codigo = 1", {{QStringLiteral("k"), chaveMDFe()}});
    // A second form is used because the first one holds a new manifest, while this check needs one
    // opened from the database.
    TFormFisco_MdfeReg g;
    g.SetTag(1);
    g.show();
    g.edtValorTotal->SetValor(Currency(10));
    g.edtPesoTotal->SetValor(Currency(10));
    mensagens.limpa();
    EXPECT_THROW(g.btnF7Click(), EAbort);
    EXPECT_TRUE(mostrou(QStringLiteral("MDF-e já transmitida não pode ser alterada.")));
    // The key is read back to show that the refused save left the stored row alone.
    EXPECT_EQ(texto("SELECT mdfe_key FROM fc_mdfe WHERE codigo = 1"), chaveMDFe());
}

TEST(MdfeChaveManual, ValidaTamanhoEDigito)
{
    // These are 43 digits, without the check digit. It is computed below, so the test does not
    // depend on a digit worked out by hand.
    const QString boa = QStringLiteral("4226121234567800019555001000000050100000500");
    int dv = 0;
    nfe::DigitoChaveNFe(dv, boa.left(43));
    const QString valida = boa.left(43) + QString::number(dv);
    EXPECT_TRUE(TFormMdfeChaveManual::ValidarChaveNFe(valida));
    // The remainder by 10 keeps the wrong digit a single character: a correct 9 becomes 0, not 10,
    // and the key fails by its digit and not by its length.
    EXPECT_FALSE(TFormMdfeChaveManual::ValidarChaveNFe(valida.left(43) + QString::number((dv + 1) % 10)));
    EXPECT_FALSE(TFormMdfeChaveManual::ValidarChaveNFe(valida.left(43)));
    EXPECT_FALSE(TFormMdfeChaveManual::ValidarChaveNFe(QString(44, QLatin1Char('0'))));
    EXPECT_FALSE(TFormMdfeChaveManual::ValidarChaveNFe(valida.left(43) + QLatin1Char('X')));
}

TEST_F(MdfeEntrada, TelaCabeNumaAreaDe1024)
{
    TFormFisco_MdfeReg f;
    f.show();
    EXPECT_LE(f.minimumSizeHint().width(), 1024);
    EXPECT_LE(f.minimumSizeHint().height(), 700);
    // The title is measured in bold, which is usually wider than the plain font, so the column
    // must also fit a header drawn in bold.
    QFont titulo = f.grid()->horizontalHeader()->font();
    titulo.setBold(true);
    EXPECT_GE(f.grid()->columnWidth(0), QFontMetrics(titulo).horizontalAdvance(QStringLiteral("NF-e Número")) + 8);
}
