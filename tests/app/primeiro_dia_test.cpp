// A shop's first day through the real screens and routines, nothing put in
// their place: the branch, a product, a customer with a city, the stock
// entry of 100 units, a wholesale order of 10 closed at F7, and its NF-e
// with the text file for the sending service.
#include "ProgramaTest.h"
#include "common/PastasNFe.h"

#include "fiscal/nfe/AmbienteNFe.h"
#include "fiscal/nfe/ServicosNFe.h"
#include "fiscal/UnitFisco_NfReg.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/forms/NomesAcessiveis.h"
#include "frame/messages/Mensagens.h"
#include "registers/pessoas/UnitRegCliente.h"
#include "registers/pessoas/UnitRegFiliais.h"
#include "registers/produtos/UnitRegEstoque.h"
#include "sales/documento/Venda.h"
#include "sales/wholesale/NotaPedido.h"
#include "sales/wholesale/UnitAt_PedFechto.h"
#include "sales/wholesale/UnitAt_PedLancto.h"
#include "stock/movimento/FormEstMovInterna.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTimer>

using PrimeiroDiaTest = ProgramaTest;

// The steps form one chain on a single database: each block uses the codes saved by the blocks
// before it, so none can be moved or run alone. Screens are driven by filling a field and then
// calling its exit method directly, because setText by itself moves no focus. ASSERT stops the
// test where later steps would have nothing to work on, and EXPECT compares stored rows. The
// dialog script installed before the order stays in use while the note is generated.
TEST_F(PrimeiroDiaTest, CadastraEstocaVendeEEmiteANota)
{
    // what the program ships: the cities, a tax rate and a PIS/COFINS group
    SQL_Executa("DELETE FROM cidades");
    // Code 1 is typed later as the city of both the branch and the customer, so this row must
    // exist before either register opens.
    SQL_Executa("INSERT INTO cidades (codigo, nome, ibge, uf) VALUES (1, 'SAO PAULO', 3550308, 'SP')");
    SQL_Executa("INSERT INTO aliquota (codigo, nome, valor, estado, interuf) VALUES (1, 'T18', 18, 'SP', 12)");
    // The rate and this group both have code 1, the values handed to cadastraCafe below.
    SQL_Executa("INSERT INTO piscof (codigo, descricao, entrada, saida, aliqpis, aliqcofins) "
                "VALUES (1, 'TRIBUTADO', '50', '01', 1.65, 7.6)");
    PastasNFe(pasta());
    // Takes the report output and does nothing with it.
    TFormRelat::DefineSaida([](const RelDocumento &, bool, const QString &) {});

    // the branch
    SQL_Executa("DELETE FROM filiais");
    {
        TFormRegFiliais f;
        f.SetTag(-1);
        f.show();
        f.edtNOME->setText("LOJA CENTRO COMERCIO LTDA");
        f.edtFANTASIA->setText("LOJA CENTRO");
        f.edtFONE->setText("(11) 3333-4444");
        f.edtCNPJ->setText("11.222.333/0001-81");
        f.getInsc->setText("110.042.490.114");
        f.edtENDERECO->setText("RUA DIREITA");
        f.edtNUMERO->setText("100");
        f.edtBAIRRO->setText("CENTRO");
        f.edtCep->setText("01.002-000");
        f.edtCidade->setText("1");
        f.edtCidadeExit();
        // An empty text means the save was accepted; otherwise the failure prints the text that
        // came back.
        ASSERT_EQ(salva(f).toStdString(), "");
    }
    // The table was emptied above, so the highest code is the branch just saved.
    const int filial = inteiro("SELECT MAX(codigo) FROM filiais");
    ASSERT_GT(filial, 0);
    // The earlier branches are gone, so the session has to point at the new one before the stock
    // and sales screens open. The stock checks below filter by this same code.
    SessaoAtual().codFilial = filial;
    tAmbiente::Instancia().CarregaFilial(filial);
    // Dots are removed before comparing, so the number passes whether it was stored with its mask
    // or as plain digits.
    EXPECT_EQ(texto("SELECT inscest FROM filiais").remove(u'.'), "110042490114");
    EXPECT_TRUE(valor("SELECT mei FROM filiais").isNull() || texto("SELECT mei FROM filiais") == "0");

    // the product
    const int produto = cadastraCafe({{"edtALIQUOTA", "1"}, {"edtPISCOF", "1"}});
    ASSERT_GT(produto, 0);
    // This price gives the order its total further down: 10 units at 12 make 120.
    EXPECT_EQ(moeda("SELECT venda FROM estoque WHERE codigo = :c", {{"c", produto}}), Currency(12));

    // the customer, with a city
    int cliente = 0;
    {
        TFormRegCliente f;
        f.SetTag(-1);
        f.show();
        f.edtNOME->setText("MERCADO BOA VISTA LTDA");
        f.edtENDERECO->setText("AVENIDA BRASIL");
        f.edtBAIRRO->setText("JARDIM");
        f.edtMUNICIPIO->setText("1");
        f.edtMunicipioExit();
        f.edtCEP->setText("01.003-000");
        f.edtCPFCGC->setText("11.444.777/0001-61");
        f.edtINSCESTRG->setText("110.042.490.114");
        ASSERT_EQ(salva(f).toStdString(), "");
        // Read straight after the save, while the last key recorded is still this customer's.
        cliente = TFormReg::getUltValorChavePri().toInt();
    }
    ASSERT_GT(cliente, 0);
    EXPECT_EQ(inteiro("SELECT municipio FROM cliente WHERE codigo = :c", {{"c", cliente}}), 1);

    // the salesperson and the sales plan (their registers are still to come)
    SQL_Executa("INSERT INTO at_funario (codigo, nome) VALUES (7, 'ANA VENDEDORA')");
    // One instalment and zero days, with dn at '1' to go with the boxDn tick in the closing
    // dialog.
    SQL_Executa("INSERT INTO at_planove (codigo, nome, modalidade, nparcelas, ndiasparc, descmaxi, descmaxp, descmaxsup, "
                "descacresi, dn, ch, cc, ct) VALUES (2, 'A VISTA', 'P', 1, 0, 0, 0, 0, 0, '1', '1', '1', '1')");

    // 100 units in through an internal movement of entry
    SQL_Executa("INSERT INTO movint (codigo, nome, movto, status, preco, transf, userchk, relat, ordemitens) "
                "VALUES (1, 'ENTRADA', 'E', 'F', 'N', '0', '0', 0, 'C')");
    {
        TFormEstMovInterna f;
        f.show();
        f.Controle<QLineEdit>("edtResp")->setText(QString::number(cliente));
        f.edtRespExit();
        f.Controle<QLineEdit>("edtMovto")->setText("1");
        f.edtMovtoExit();
        f.Controle<QLineEdit>("edtCodigo")->setText(QString::number(produto));
        f.edtCodigoExit();
        f.Controle<QLineEdit>("edtQuant")->setText("100");
        f.edtQuantExit();
        f.btnIncluirClick();
        // recusa runs the action and gives back a text, which is empty when nothing was refused.
        ASSERT_EQ(recusa([&] { f.btnF7Click(); }).toStdString(), "");
    }
    EXPECT_EQ(moeda("SELECT qtl FROM estqt WHERE codprod = :p AND codfil = :f", {{"p", produto}, {"f", filial}}), Currency(100));

    // the order of 10, closed at F7 with cash
    QStringList janelas, semNomeNaNota;
    bool fechamentoVisto = false;
    // Handles the dialogs of both the order and the note, telling them apart by class. It captures
    // local variables by reference, so it must not be called after this test ends.
    Dialogos::SetRoteiro([&](QDialog &d) {
        janelas << d.objectName();
        if (auto *fe = qobject_cast<TFormAt_PedFechto *>(&d)) {
            fechamentoVisto = true;
            fe->edtDtEntrega->SetData(QDate::currentDate());
            // Filled only when empty, so a number the dialog already brought is kept.
            if (fe->edtParc->text().isEmpty())
                fe->edtParc->setText("1");
            fe->boxDn->setChecked(true);
            fe->btnOkClick();
            // Leaving here keeps the closing from reaching the reject() at the end, which is meant
            // for other windows.
            return;
        }
        if (auto *nf = qobject_cast<TFormFisco_NfReg *>(&d)) {
            // Shown, with its pending events processed, before the inputs are examined, so that
            // the hidden ones can be skipped. The names are collected before F7 acts on the
            // window.
            d.show();
            QApplication::processEvents();
            // the note the order fills names each of its inputs, as the
            // register opened alone does
            for (QWidget *w : EntradasDaJanela(nf))
                if (!w->isHidden() && NomeAcessivel(w).isEmpty())
                    semNomeNaNota << w->objectName() + u':' + QString::fromLatin1(w->metaObject()->className());
            nf->btnF7Click();
            return;
        }
        // Any other window is dismissed instead of blocking the test, and its name stays in
        // janelas for the failure messages.
        d.reject();
    });
    {
        TFormAt_PedLancto f;
        f.show();
        f.edtResp->setText(QString::number(cliente));
        f.edtRespExit();
        f.edtFunario->setText("7");
        f.edtFunarioExit();
        f.edtPlanove->setText("2");
        f.edtPlanoveExit();
        f.edtCodProd->setText(QString::number(produto));
        f.edtCodProdExit();
        f.edtQuantProd->SetValor(Currency(10));
        f.edtQuantProdExit();
        // The item has to be in the order before F7 closes it.
        ASSERT_EQ(recusa([&] { f.btnIncluirClick(); }).toStdString(), "");
        ASSERT_EQ(recusa([&] { f.btnF7Click(); }).toStdString(), "") << janelas.join(u',').toStdString();
    }
    EXPECT_TRUE(fechamentoVisto) << "F7 runs the closing dialog";
    const int pedido = inteiro("SELECT MAX(codigo) FROM at_pedido");
    ASSERT_GT(pedido, 0);
    EXPECT_EQ(texto("SELECT flagvnd FROM venda WHERE codigo = :c", {{"c", pedido}}), "PE");
    EXPECT_EQ(moeda("SELECT valor FROM venda WHERE codigo = :c", {{"c", pedido}}), Currency(120));
    EXPECT_EQ(inteiro("SELECT resp FROM venda WHERE codigo = :c", {{"c", pedido}}), cliente);
    EXPECT_EQ(texto("SELECT posicao FROM at_pedido WHERE codigo = :c", {{"c", pedido}}), "A");
    EXPECT_EQ(texto("SELECT pagtodn FROM at_pedido WHERE codigo = :c", {{"c", pedido}}), "1");
    // The ledger holds the sale as a negative quantity, -10, while the note's item below holds a
    // positive 10.
    EXPECT_EQ(moeda("SELECT quant FROM razaloja WHERE movto = 'VE' AND codigo = :p AND processo = :v",
                    {{"p", produto}, {"v", QString::number(pedido)}}), Currency(-10));
    // 100 units in less 10 sold leaves 90.
    EXPECT_EQ(moeda("SELECT qtl FROM estqt WHERE codprod = :p AND codfil = :f", {{"p", produto}, {"f", filial}}), Currency(90));

    // its NF-e, from the order consult's button; the sending service is an
    // outside program: what it finds in the sending folder is kept here and
    // it never answers (the note stays saved, waiting for it)
    QMap<QString, QByteArray> enviados;
    // A QTimer fires only while events are processed, so the copying happens during the wait
    // inside GerarNfePedido.
    QTimer servico;
    QObject::connect(&servico, &QTimer::timeout, [&] {
        for (const QString &n : QDir(pasta() + "/envio").entryList(QDir::Files)) {
            QFile a(pasta() + "/envio/" + n);
            // A name already kept is skipped, and a file that fails to open is not recorded, so
            // the next tick tries it again.
            if (!enviados.contains(n) && a.open(QIODevice::ReadOnly))
                enviados[n] = a.readAll();
        }
    });
    servico.start(5);
    // No answer will come, so the wait needs a limit.
    SetEsperaMaximaNFe(300);
    // Reports a successful start without running anything.
    SetIniciadorProgramaNFe([](const QString &, const QStringList &) { return true; });
    // Cleared so that a failure below lists just the windows and messages of the note.
    janelas.clear();
    mensagens.limpa();
    const int nota = GerarNfePedido(pedido, true, Currency());
    ASSERT_GT(nota, 0) << janelas.join(u',').toStdString() << " | " << mensagens.textos().join(u'|').toStdString();
    EXPECT_TRUE(semNomeNaNota.isEmpty()) << semNomeNaNota.join(u' ').toStdString();
    EXPECT_EQ(inteiro("SELECT COUNT(*) FROM fc_nfref WHERE codvnd = :c AND tipo = 'V'", {{"c", pedido}}), 1);
    EXPECT_EQ(inteiro("SELECT resp FROM fc_nf WHERE codigo = :n", {{"n", nota}}), cliente);
    EXPECT_EQ(moeda("SELECT quant FROM fc_nfi WHERE codigo = :n", {{"n", nota}}), Currency(10));
    // Branch and customer share city 1 in SP, so the sale stays within the state and takes a CFOP
    // beginning with 5.
    EXPECT_EQ(inteiro("SELECT cfop FROM fc_nfi WHERE codigo = :n", {{"n", nota}}), 5102);
    servico.stop();
    // The wait and the launcher are set through free functions, not on an object of this test, so
    // they are reset here and do not carry over to later tests.
    SetEsperaMaximaNFe(0);
    SetIniciadorProgramaNFe(nullptr);
    QString txt;
    // Several files may have been collected; the note's text is picked by its suffix.
    for (auto it = enviados.cbegin(); it != enviados.cend(); ++it)
        if (it.key().endsWith("-nfe.txt"))
            txt = QString::fromLatin1(it.value());
    ASSERT_FALSE(txt.isEmpty()) << enviados.keys().join(u',').toStdString() << " | " << mensagens.textos().join(u'|').toStdString();
    EXPECT_TRUE(txt.startsWith("NOTA FISCAL|1|")) << txt.left(200).toStdString();
    // Typed with its mask as 11.222.333/0001-81, the number is expected in the file as digits
    // only.
    EXPECT_TRUE(txt.contains("11222333000181")) << "the branch's CNPJ";
    EXPECT_TRUE(txt.contains("110042490114")) << "the branch's registration, not ISENTO";
    EXPECT_TRUE(txt.contains("11444777000161")) << "the customer's CNPJ";
    EXPECT_TRUE(txt.contains("CAFE TORRADO 500G"));
    // the order is untouched by its note; a second call returns the same note
    EXPECT_EQ(texto("SELECT posicao FROM at_pedido WHERE codigo = :c", {{"c", pedido}}), "A");
    EXPECT_EQ(GerarNfePedido(pedido, false, Currency()), nota);
}
