// The MDF-e consult: the filters become the statement's conditions, an
// empty result stays in the filter state, and cancel / close are refused
// before any question unless the manifest is authorised.
#include "MdfeTest.h"
#include "common/Povoado.h"

#include "fiscal/mdfe/UnitFisco_MDFeCons.h"
#include "frame/lookup/ModelosFrame.h"

#include "frame/controls/Edits.h"

#include <QComboBox>
#include <QLineEdit>

class MdfeConsulta : public Povoado<MdfeTest>
{
protected:
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        // a second manifest unloading in SP, closed
        exec("INSERT INTO fc_mdfe (codigo, modelo, numero, serie, dtemissao, codveiculo, ufdescarregamento, dtstatus, "
             "status, posicao, usuario, codfil) VALUES (2, '58', 124, '1', :d, 7, 'SP', :d, 'F', 'E', 1, 1)",
             {{QStringLiteral("d"), agora()}});
    }
    // The codes listed by a search with the form as the test left it.
    QList<int> pesquisa(TFormFisco_MDFeCons &f)
    {
        QList<int> r;
        if (f.EmResultado()) f.Comecar();
        f.btnPesquisarClick();
        for (f.tQry.First(); !f.tQry.Eof(); f.tQry.Next()) r << f.tQry.FieldByName(QStringLiteral("codigo")).AsInteger();
        f.tQry.First();
        return r;
    }
};

TEST_F(MdfeConsulta, FiltrosViramCondicoes)
{
    TFormFisco_MDFeCons f;
    f.show();
    f.edtDt1->SetData(agora().date());
    f.edtDt2->SetData(agora().date());
    EXPECT_EQ(pesquisa(f), (QList<int>{1, 2}));
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("Veiculo")).AsString(), QStringLiteral("7.VOLVO FH"));
    f.boxPosicao->setCurrentIndex(3);   // Encerrada
    EXPECT_EQ(pesquisa(f), QList<int>{2});
    f.boxPosicao->setCurrentIndex(4);   // Vazia: never authorised
    EXPECT_EQ(pesquisa(f), QList<int>{1});
    f.boxPosicao->setCurrentIndex(0);
    f.boxFiltro->setCurrentIndex(3);   // UF Descarregamento
    f.boxFiltroClick();
    EXPECT_TRUE(f.edtDescricao->isVisibleTo(&f));
    EXPECT_FALSE(f.edtCodigo->isVisibleTo(&f));
    f.edtDescricao->setText(QStringLiteral("SP"));
    EXPECT_EQ(pesquisa(f), QList<int>{2});
    f.edtDescricao->setText(QStringLiteral("SP' OR '1'='1"));
    f.Comecar();
    EXPECT_THROW(f.btnPesquisarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));
    EXPECT_FALSE(f.EmResultado());
    // the day after finds nothing; start after end is refused
    f.boxFiltro->setCurrentIndex(0);
    f.boxFiltroClick();
    f.edtDt1->SetData(agora().date().addDays(1));
    EXPECT_THROW(f.btnPesquisarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data inicial não pode ser maior que final."));
}

TEST_F(MdfeConsulta, CancelarEEncerrarSoAutorizada)
{
    TFormFisco_MDFeCons f;
    f.show();
    f.edtDt1->SetData(agora().date());
    f.edtDt2->SetData(agora().date());
    f.btnPesquisarClick();
    for (int codigo : {1, 2}) {   // blank and closed
        ASSERT_TRUE(f.tQry.Locate(QStringLiteral("codigo"), codigo));
        mensagens.limpa();
        EXPECT_THROW(f.CancelarMDFe1Click(), EAbort);
        EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Somente pode ser cancelada uma MDF-e autorizada.")});
        mensagens.limpa();
        EXPECT_THROW(f.EncerraMDFe1Click(), EAbort);
        EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Somente pode ser encerrada uma MDF-e autorizada.")});
    }
    // F5 without the entry form installed says so
    mensagens.limpa();
    EXPECT_THROW(f.btnF5Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Função indisponível neste momento."));
}
