// A fresh database with the whole schema, branch 1 (with its address) and
// user 1 logged in, a clean current sale document, the pages that prints
// produce kept instead of shown, and helpers that write DAVs and read rows.
#pragma once

#include "common/BancoCompletoTest.h"

#include "sales/documento/Venda.h"

#include "frame/datareports/FormRelat.h"
#include "frame/db/Dados.h"
#include "frame/forms/Escolhas.h"
#include "frame/lookup/ModelosFrame.h"
#include "stock/posting/Pesquisa.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/session/Sessao.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"
#include "maintenance/schema/AtuBancoDados.h"
#include "maintenance/schema/Banco.h"

#include <QDialog>
#include <QLineEdit>
#include <QList>

// Plays the product search dialog: the text is an exact product code; the
// row carries the product and its store and deposit balances.
class PesquisaDav : public IDialogoPesquisa
{
public:
    // The filter is ignored, so a test using this dialog finds a product whatever auxiliary filter
    // the caller sets.
    void SetFiltroAuxiliar(const tFiltroAuxiliarPesquisa &) override {}
    void SetTextoPesquisa(const QString &t) override { texto_ = t; }
    QString TextoPesquisa() const override { return texto_; }
    void Pesquisar() override
    {
        // The result is left open in the shared tQry1, which is where the row is read from. A text
        // that matches no product leaves the query open and empty.
        TQuery &q = Dados().tQry1;
        // The code is compared as text, so "1" finds product 1, "01" does not, and letters simply
        // find nothing. The left join keeps products that have no estqt row and gives them zero
        // balances; Produto writes no such row, so this is the usual case.
        q.SetSQL(QStringLiteral("SELECT e.codigo, e.nome, e.un, e.tipo, e.descitem, e.descplano, e.venda, "
                                "e.venda AS vendapadrao, e.custo, e.icms_sai, COALESCE(q.qtl, 0) AS qtl, "
                                "COALESCE(q.qtd, 0) AS qtd FROM estoque e LEFT JOIN estqt q ON q.codprod = e.codigo "
                                "AND q.codfil = 1 WHERE CAST(e.codigo AS VARCHAR(10)) = :t"));
        q.Param(QStringLiteral("t"), texto_);
        q.Open();
    }
    void SetSelecionarVisivel(bool) override {}
    // Running the dialog closes the query, so a search that gets as far as showing the dialog ends
    // with no product chosen.
    void Executa() override { Dados().tQry1.Close(); }

private:
    QString texto_;
};

// The hooks installed in SetUp are global and some of them point back into this fixture, so
// TearDown has to take them out again. Tests write their rows with Produto, Cliente and Dav, queue
// answers for dialogs in roteiros, and then read printed pages from saidas and rows through Int,
// Txt and Moeda.
class DavTest : public BancoCompletoTest
{
protected:
    struct Saida
    {
        RelDocumento doc;
        // True when the page was sent to the printer, false when it was shown as a preview.
        bool impressa = false;
    };

    void SetUp() override
    {
        BancoCompletoTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only. Without this check
        // the inserts below would run against a database that may not be ready.
        if (HasFatalFailure()) return;
        RegistraModelosDoFrame(dados());
        // The release hook, the discount limit flag and the active price table are process
        // globals, so they are put back to a known state before a test relies on them.
        SetLiberacaoSupervisorVenda({});
        LimiteDescItemAtivo = false;
        codTabelaPrecoAtiva = 0;
        // City 1 comes first because both the branch and the customers written by Cliente refer to
        // it.
        Exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'JOINVILLE', 'SC')"));
        Exec(QStringLiteral("UPDATE filiais SET nome = 'LOJA MODELO LTDA', fantasia = 'LOJA MODELO', endereco = 'RUA XV', "
                            "numero = 100, complem = ' SALA 2', bairro = 'CENTRO', cep = '89201-000', cidade = 1, "
                            "fone = '(47) 3433-0000', fax = '(47) 3433-0001', email = 'Loja@Modelo.com', "
                            "cnpj = '12.345.678/0001-95', inscest = '254.123.456' WHERE codigo = 1"));
        Exec(QStringLiteral("INSERT INTO davop (codigo, nome, tratestoque) VALUES (1, 'VENDA BALCAO', 1)"));
        Exec(QStringLiteral("INSERT INTO at_funario (codigo, nome, inativo) VALUES (7, 'PEDRO', '0')"));
        Cliente(3, QStringLiteral("JOAO DA SILVA"), QStringLiteral("123.456.789-09"));
        Produto(1, QStringLiteral("CANETA AZUL"), Currency(10));
        Produto(2, QStringLiteral("LAPIS"), Currency(4));
        ve_NovaVenda();
        EstadoDaPesquisa() = EstadoPesquisa{};
        SetFabricaDialogoPesquisa([] { return std::make_unique<PesquisaDav>(); });
        // The validator accepts whatever code is typed and gives it back as the releasing user.
        // What that user may do is therefore decided by the code under test, not by this hook.
        TFormLiberacaoSupervisor::SetValidador([](int codigo, const QString &) { return codigo; });
        // The hook captures this fixture and appends one entry per page set produced, in order.
        TFormRelat::DefineSaida([this](const RelDocumento &doc, bool imprimir, const QString &) {
            saidas << Saida{doc, imprimir};
        });
        // Messages are cleared last, so that a test sees none left by the setup.
        mensagens.limpa();
    }

    // The output hook holds a pointer to this fixture and the dialog scripts may refer to locals
    // of the test, so both are removed before the objects go away. The base teardown runs last,
    // after the hooks are gone.
    void TearDown() override
    {
        TFormRelat::DefineSaida({});
        Dialogos::SetRoteiro({});
        SetFabricaDialogoPesquisa(nullptr);
        TFormLiberacaoSupervisor::SetValidador({});
        SetDialogosItensVenda({}, {});
        SetLiberacaoSupervisorVenda({});
        BancoCompletoTest::TearDown();
    }

    void Exec(const QString &sql) { SQL_Executa(sql); }
    // Gives the first column of the first row, or a null value when there is no row. Int then
    // returns 0 and Txt an empty text, so a missing row looks the same as a stored zero or blank.
    QVariant Valor(const QString &sql)
    {
        TQuery q;
        q.SetSQL(sql);
        q.Open();
        return q.RecordCount() > 0 ? q.Fields(0).Value() : QVariant();
    }
    int Int(const QString &sql) { return Valor(sql).toInt(); }
    // Trimmed because fixed-length text columns come back padded with spaces.
    QString Txt(const QString &sql) { return Valor(sql).toString().trimmed(); }
    Currency Moeda(const QString &sql) { return Currency::fromVariant(Valor(sql)); }
    QString Posicao(int dav) { return Txt(QStringLiteral("SELECT posicao FROM davpre WHERE codigo = %1").arg(dav)); }

    // Writes the product alone, without a balance row. The cost defaults to 1, so a test on
    // margins has to pass its own.
    void Produto(int codigo, const QString &nome, Currency venda, const QString &tipo = QStringLiteral("00"),
                 Currency custo = Currency(1))
    {
        SQL_Executa(QStringLiteral("INSERT INTO estoque (codigo, nome, tipo, un, custo, venda, lucro, situacao, icms_sai, "
                                   "descitem) VALUES (:c, :n, :t, 'UN', :custo, :v, 30, 'A', 'T', '1')"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nome}, {QStringLiteral("t"), tipo},
                     {QStringLiteral("custo"), QVariant::fromValue(custo)}, {QStringLiteral("v"), QVariant::fromValue(venda)}});
    }
    // Code, name and tax number vary; the address and contact data are the same for each customer,
    // and the city is the one inserted by SetUp.
    void Cliente(int codigo, const QString &nome, const QString &cpf)
    {
        SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, cpfcgc, posicao, endereco, numero, bairro, cep, "
                                   "municipio, fone1, email, inscestrg) VALUES (:c, :n, :cpf, 'A', 'RUA DAS FLORES', '12', "
                                   "'BOM RETIRO', '89200-000', 1, '3422-1111', 'Joao@Mail.com', '4455667')"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nome}, {QStringLiteral("cpf"), cpf}});
    }
    // A DAV written as the save leaves it: items are (product, quantity,
    // unit price, adjustment, position "F" or "C").
    struct Item
    {
        int produto;
        Currency quant, unitario, descAcres;
        QString posicao = QStringLiteral("F");
        // Zero means "use the place in the list", counted from 1; a positive value is written as
        // it is.
        int seq = 0;
    };
    // The items are written first because the header's total is summed in the same loop. With 2 ×
    // 10 and an adjustment of −1, a cancelled 1 × 4 and a header adjustment of −2, the sum is 19
    // and the total stored is 17. The emission text must follow the format parsed below, or the
    // date is invalid.
    void Dav(int codigo, const QString &posicao, const QList<Item> &itens, Currency descAcresDav = Currency(0),
             int ecfcoo = 0, const QString &emissao = QStringLiteral("2026-03-10 09:30:00"), int vendor = 7)
    {
        Currency soma;
        int seq = 0;
        for (const Item &i : itens) {
            ++seq;
            // A cancelled item still gets its row but adds nothing to the total. Each line is
            // rounded to cents before its adjustment is added.
            if (i.posicao != QLatin1String("C")) soma += (i.quant * i.unitario).rounded(2) + i.descAcres;
            SQL_Executa(QStringLiteral("INSERT INTO davpre_i (codigo, seq, codprod, posicao, descplano, quant, unitario, "
                                       "descacres, grade, cor, embalagem, codsup) VALUES (:c, :s, :p, :pos, '0', :q, :u, :d, 0, "
                                       "0, 0, 0)"),
                        {{QStringLiteral("c"), codigo}, {QStringLiteral("s"), i.seq > 0 ? i.seq : seq},
                         {QStringLiteral("p"), i.produto}, {QStringLiteral("pos"), i.posicao},
                         {QStringLiteral("q"), QVariant::fromValue(i.quant)}, {QStringLiteral("u"), QVariant::fromValue(i.unitario)},
                         {QStringLiteral("d"), QVariant::fromValue(i.descAcres)}});
        }
        // The number people see, codoff, is the code plus 1000: DAV 22 shows as 1022. The customer
        // is 3 and the payment condition V unless a test updates the row afterwards.
        SQL_Executa(QStringLiteral("INSERT INTO davpre (codigo, codoff, comanda, emissao, dtstatus, resp, vendor, posicao, "
                                   "operacao, davop, obs, condicao, descacres, total, codsup, coduser, codfil, ecfcoo) "
                                   "VALUES (:c, :off, 0, :em, :em, 3, :v, :pos, 'DAV', 1, 'ENTREGAR A TARDE', 'V', :da, :t, 0, "
                                   "1, 1, :coo)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("off"), codigo + 1000},
                     {QStringLiteral("em"), QDateTime::fromString(emissao, QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
                     {QStringLiteral("v"), vendor}, {QStringLiteral("pos"), posicao},
                     {QStringLiteral("da"), QVariant::fromValue(descAcresDav)},
                     {QStringLiteral("t"), QVariant::fromValue(soma + descAcresDav)}, {QStringLiteral("coo"), ecfcoo}});
    }

    // Scripted answers for the modal dialogs, taken in order; each gets the
    // dialog shown and plays the person.
    QList<std::function<void(QDialog &)>> roteiros;
    // Installing the script again does not touch the queue, so helpers can add to it one after
    // another. A dialog with nothing queued fails the test instead of passing unnoticed.
    void Roteiro()
    {
        Dialogos::SetRoteiro([this](QDialog &d) {
            if (roteiros.isEmpty()) {
                ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
                return;
            }
            // The script is taken off the queue before it runs, so a dialog opened from inside it
            // gets the next script and not the same one again.
            auto r = roteiros.takeFirst();
            r(d);
        });
    }

    // The supervisor release answered by user `codigo` (0: closed without one).
    void Supervisor(int codigo, QString *mensagem = nullptr)
    {
        // The pointer is written when the dialog appears, so the text it points to must still
        // exist then. The reference cast throws if some other dialog comes up first.
        roteiros << [codigo, mensagem](QDialog &d) {
            auto &f = dynamic_cast<TFormLiberacaoSupervisor &>(d);
            if (mensagem) *mensagem = f.Titulo();
            if (codigo == 0) return f.reject();
            f.Controle<QLineEdit>("edtUsuario")->setText(QString::number(codigo));
            f.btnOkClick();
        };
        Roteiro();
    }
    // The question boxes' next answers.
    void Respostas(const QList<bool> &r) { mensagens.respostas = r; }


    // Grows during the whole test, so tests reach the pages by index in the order they were
    // produced.
    QList<Saida> saidas;
};
