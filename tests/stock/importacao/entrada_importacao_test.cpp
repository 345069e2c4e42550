// Imports into the internal movement entry: the rows land in the grid in
// the form the save reads, a branch's movement is closed by the save that
// takes it in, and the chooser reads an exchange package.
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/importacao/ImportacoesMovInterna.h"
#include "stock/movimento/DialogosMovInterna.h"
#include "stock/movimento/FormEstMovInterna.h"
#include "stock/pesquisa/FuncoesEstPesquisa.h"
#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Pesquisa.h"

#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

// Drives the movement entry form from import to save and checks what reaches the ledger. The tests
// fill the header through cabecalho, bring rows in from a CSV file or another branch's movement,
// and save with the F7 handler. Dialogs met on the way are answered by a script. Report output
// goes to an empty handler, so a save prints nothing.
class EntradaImportacaoTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        RegistraPesquisaEstoque();
        TFormRelat::DefineSaida([](const RelDocumento &, bool, const QString &) {});
        Produto(10, QStringLiteral("PARAFUSO"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(3));
        Produto(12, QStringLiteral("ARRUELA"), QStringLiteral("00"), QStringLiteral("KG"), Currency(4), Currency(9));
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome) VALUES (7, 'JOSE')"));
        Exec(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (2, 'CENTRO')"));
        // Type 1 is an exit and type 2 an entry. The imports here are received with type 2, while
        // type 1 belongs to the movement sent by the other branch.
        Exec(QStringLiteral("INSERT INTO movint (codigo, nome, movto, status, preco, transf, userchk, relat, ordemitens) VALUES "
                            "(1, 'SAIDA', 'S', 'T', 'N', '0', '0', 0, 'C'), (2, 'ENTRADA', 'E', 'F', 'N', '0', '0', 0, 'C')"));
    }
    // Removes the hooks that live outside the fixture, so dialog scripts, the file chooser, the
    // report output and the lookup factory do not carry over into the next test.
    void TearDown() override
    {
        Dialogos::SetRoteiro(nullptr);
        Dialogos::SetSeletorArquivo(nullptr);
        TFormRelat::DefineSaida({});
        SetFabricaDialogoPesquisa(nullptr);
        EstoqueTest::TearDown();
    }
    // Setting the text does not move the focus, so the exit handlers are called by hand. Leaving
    // the type field can itself open a dialog when the type asks for an origin document, so in
    // that case the script has to be set before this call.
    static void cabecalho(TFormEstMovInterna &f, int tipo)
    {
        f.Controle<QLineEdit>(QStringLiteral("edtResp"))->setText(QStringLiteral("7"));
        f.edtRespExit();
        f.Controle<QLineEdit>(QStringLiteral("edtMovto"))->setText(QString::number(tipo));
        f.edtMovtoExit();
    }
    // Lists the movement's 'MI' rows as "code x quantity" in product order, so one comparison
    // covers products, amounts and the number of rows. Movements without rows give an empty
    // string.
    QString movimentos(const QString &processo)
    {
        TQuery q;
        q.SetSQL(QStringLiteral("SELECT codigo, quant FROM razaloja WHERE movto = 'MI' AND processo = :p ORDER BY codigo"));
        q.Param(QStringLiteral("p"), processo);
        q.Open();
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << q.Fields(0).AsString() + QLatin1Char('x') + q.Fields(1).AsCurrency().toDecimalText(0);
        return l.join(QLatin1Char(' '));
    }
};

TEST_F(EntradaImportacaoTest, LinhasDoCsvSaoGravadasPelaEntrada)
{
    const QString csv = QDir(pasta()).filePath(QStringLiteral("itens.csv"));
    QFile arq(csv);
    ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    // The temporary stream is destroyed at the end of the statement, which flushes the text before
    // the file is closed. Values use a decimal comma.
    QTextStream(&arq) << "codigo;quant;valor\n10;4;1,5\n12;2;8\n";
    arq.close();
    TFormEstMovInterna f;
    f.show();
    cabecalho(f, 2);
    tEst_Importacao r;
    // Reading fills r without touching the form; est_AplicaImportacao then carries the rows into
    // the grid.
    ASSERT_TRUE(est_ImportaCsv(csv, est_TipoMovInterna(2), r));
    est_AplicaImportacao(f, r);
    // The grid counts one row more than the items: 3 for these two, and 2 for the single item of
    // the next test.
    ASSERT_EQ(f.grid()->RowCount(), 3);
    EXPECT_TRUE(f.FlagImportacao());
    f.btnF7Click();
    // The fixture creates no movement headers, so the highest code belongs to the one just saved.
    const int numero = Int(QStringLiteral("SELECT MAX(codigo) FROM movintc"));
    EXPECT_EQ(movimentos(QString::number(numero)), QStringLiteral("10x4 12x2"));
}

TEST_F(EntradaImportacaoTest, MovimentoDeOutraFilialEFechadoPelaEntradaQueORecebe)
{
    // The posting call takes no branch, so the session moves to branch 2 while the sender's row is
    // written. It has to return to branch 1 before the import, which refuses a movement of its own
    // branch.
    SessaoAtual().codFilial = 2;
    // Movement 20 is in transit from branch 2 and addressed to branch 1, as the import requires.
    Exec(QStringLiteral("INSERT INTO movintc (codigo, movint, posicao, tipo, codfil, filop, dtstatus, emissao, coduser) "
                        "VALUES (20, 1, 'T', 'S', 2, 1, '2026-03-02 10:00:00', '2026-03-02', 1)"));
    est_AtuEstoque(10, QStringLiteral("MI"), QStringLiteral("20"), QDateTime(QDate(2026, 3, 2), QTime(10, 0)), Currency(-3), 0, 0, 0,
                   Currency(1), Currency(0), QStringLiteral("L"), 1, QString());
    SessaoAtual().codFilial = 1;
    TFormEstMovInterna f;
    f.show();
    cabecalho(f, 2);
    Dialogos::SetRoteiro([](QDialog &d) {
        // The script answers two dialogs: first the option list, then the form that asks for the
        // number. The return is needed because the cast to a reference below throws on any other
        // dialog type.
        if (auto *e = dynamic_cast<TFormEscolheOpcao *>(&d)) {
            e->Marca(1);
            e->btnOkClick();
            return;
        }
        auto &imp = dynamic_cast<TFormEstMovInterna_Import &>(d);
        imp.Controle<QLineEdit>(QStringLiteral("edtNumero"))->setText(QStringLiteral("20"));
        imp.ClicaBotao(QStringLiteral("btnOK"));
    });
    mensagens.respostaPadrao = true;
    est_ImportacaoMovInterna(f);
    ASSERT_EQ(f.grid()->RowCount(), 2) << mensagens.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f.Controle(QStringLiteral("edtCodigo"))->isEnabled());
    f.btnF7Click();
    // The movement was in 'T' when it was imported. It is the save of the receiving entry that
    // leaves it in 'F'.
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM movintc WHERE codigo = 20")).toString().trimmed(), QStringLiteral("F"));
}

TEST_F(EntradaImportacaoTest, BotoesDaEntradaETipoQueExigeDocumentoDeOrigem)
{
    // The import buttons come from this registration, which runs before the form is built.
    RegistraImportacoesMovInterna();
    Exec(QStringLiteral("UPDATE movint SET moventprereq = '1' WHERE codigo = 2"));
    TFormEstMovInterna f;
    f.show();
    auto *csv = f.Controle<QPushButton>(QStringLiteral("btnImportacao3"));
    ASSERT_NE(csv, nullptr);
    EXPECT_EQ(csv->toolTip(), QStringLiteral("Importa produtos, quantidades e valores de um arquivo CSV."));
    ASSERT_NE(f.Controle(QStringLiteral("btnImportacao7")), nullptr);

    // the chooser closed without a choice gives the requirement up and clears the type
    Dialogos::SetRoteiro([](QDialog &d) { d.reject(); });
    cabecalho(f, 2);
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("Por favor, informe o documento de Origem!")));
    EXPECT_TRUE(f.Controle<QLineEdit>(QStringLiteral("edtMovto"))->text().isEmpty());
}
