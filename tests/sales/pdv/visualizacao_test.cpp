// The reports that read through a transaction end it before the preview: no
// transaction holds the database while the person reads the report.
#include "PdvTest.h"

#include "sales/analises/UnitVndRelatResumoDiario.h"
#include "sales/pdv/UnitVndRelatMovimentacaoCaixa.h"
#include "sales/pdv/UnitVndRelatTransacoesNoPDV.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// Prints five reports and notes for each whether a transaction is still open at the moment its
// output is produced. The hook set with DefineSaida receives the finished document and adds one
// flag for each report. One sale with an order and a payment gives each screen something to print,
// as a refused report would add no flag.
TEST_F(PdvTest, NenhumaTransacaoAbertaDuranteAVisualizacao)
{
    Config(QStringLiteral("ecf_Vendor"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome) VALUES (7, 'JOANA')"));
    Venda({.codigo = 1, .valor = C(50)});
    Pedido(1, 7);
    Paga(1, QStringLiteral("DN"), C(50));
    QList<bool> abertas;
    TFormRelat::DefineSaida([&](const RelDocumento &, bool, const QString &) { abertas << dados().EmTransacao(); });
    const QDate d1(2026, 12, 1), d2(2026, 12, 31);
    {
        TFormVndRelatResumoDiario f;
        f.setPergunta(QString());
        f.show();
        f.edtDt1->SetData(d1);
        f.edtDt2->SetData(d2);
        f.btnOkClick();                          // the daily summary
        f.cbxTipo->setCurrentIndex(1);
        f.btnOkClick();                          // the list per salesperson
        // The synthetic analysis is asked for from the first type, so the list choice is undone
        // first.
        f.cbxTipo->setCurrentIndex(0);
        f.chk_sintetico->setChecked(true);
        f.btnOkClick();                          // the synthetic analysis
    }
    {
        TFormVndRelatTransacoesNoPDV f;
        f.show();
        f.edtDt1->SetData(d1);
        f.edtDt2->SetData(d2);
        f.btnOkClick();
    }
    {
        TFormVndRelatMovimentacaoCaixa f;
        f.setPergunta(QString());
        f.show();
        f.edtNCaixa->setText(QStringLiteral("1"));
        f.edtD1->SetData(d1);
        f.edtD2->SetData(d2);
        f.boxVendas->setChecked(true);
        f.btnOkClick();
    }
    // Comparing the whole list also checks the number of outputs: three from the summary screen
    // and one from each of the others.
    EXPECT_EQ(abertas, (QList<bool>{false, false, false, false, false}));
}
