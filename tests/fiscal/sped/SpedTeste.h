// The SPED run over a fixture month (`mes`, March 2019 unless a test moves
// it): documents of branch 1 written straight into their tables, a run that
// writes the file into the test folder and reads it back, and the check of
// every line, and of the whole file, against the published layout table of
// its version (leiautes/, one table per COD_VER).
#pragma once

#include "fiscal/escrituracao/EscritTeste.h"

#include "fiscal/sped/SpedGeracao.h"
#include "stock/posting/RotinasEstoque.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <ostream>

// Lines shown as text when an expectation fails.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// The record layouts of one COD_VER: per record its fields' type, size,
// exactness and decimals.
class LeiauteSped
{
public:
    struct Campo
    {
        QString nome, tipo;
        int tamanho = 0;
        bool exato = false;
        int decimais = -1;
    };

    explicit LeiauteSped(const QString &arquivo)
    {
        QFile f(QStringLiteral(SPED_LEIAUTES_DIR "/") + arquivo);
        if (!f.open(QIODevice::ReadOnly)) return;
        f.readLine();
        while (!f.atEnd()) {
            const QStringList c = QString::fromUtf8(f.readLine()).trimmed().split(u',');
            if (c.size() < 10) continue;
            Campo k;
            k.nome = c[5];
            k.tipo = c[6];
            k.tamanho = c[7].toInt();
            k.exato = c[8] == QLatin1String("1");
            k.decimais = c[9].isEmpty() ? -1 : c[9].toInt();
            QVector<Campo> &r = registros_[c[0]];
            if (r.isEmpty()) {
                posicao_[c[0]] = int(ordem_.size());
                ordem_ << c[0];
                nivel_[c[0]] = c[1].toInt();
                pai_[c[0]] = c[3];
                if (c[0].endsWith(QLatin1String("001"))) blocos_ << c[0].front();
            }
            r.append(k);
        }
    }
    bool carregado() const { return !registros_.isEmpty(); }
    int campos(const QString &registro) const { return int(registros_.value(registro).size()); }

    // The faults of one line of the file (empty when it fits its layout).
    QStringList confere(const QString &linha) const
    {
        QStringList erros;
        if (!linha.startsWith(u'|') || !linha.endsWith(u'|')) return {linha + QStringLiteral(": sem barras nas pontas")};
        const QStringList f = linha.mid(1, linha.size() - 2).split(u'|');
        const auto it = registros_.constFind(f.value(0));
        if (it == registros_.constEnd()) return {linha + QStringLiteral(": registro fora do leiaute")};
        if (f.size() != it->size())
            return {linha + QStringLiteral(": %1 campos, o leiaute tem %2").arg(f.size()).arg(it->size())};
        static const QRegularExpression numero(QStringLiteral("^-?\\d+(,(\\d+))?$"));
        // fields the Guia requires that the tables do not mark: the nature
        // of a revenue without contribution (its tables 4.3.10 to 4.3.16),
        // the revenue code of the ICMS to pay and the inventory's reason
        static const QSet<QString> obrigatorios = {QStringLiteral("M410.NAT_REC"), QStringLiteral("M810.NAT_REC"),
                                                   QStringLiteral("E116.COD_REC"), QStringLiteral("H005.MOT_INV")};
        for (int i = 1; i < f.size(); ++i) {
            const Campo &k = it->at(i);
            const QString &v = f[i];
            if (v.isEmpty() && obrigatorios.contains(f[0] + u'.' + k.nome))
                erros << linha + QStringLiteral(": ") + k.nome + QStringLiteral(" obrigatório vazio");
            if (v.isEmpty()) continue;
            if (k.tipo == QLatin1String("N")) {
                const auto m = numero.match(v);
                if (!m.hasMatch()) {
                    erros << linha + QStringLiteral(": ") + k.nome + QStringLiteral(" não numérico '") + v + u'\'';
                    continue;
                }
                if (k.decimais >= 0 && m.captured(2).size() > k.decimais)
                    erros << linha + QStringLiteral(": ") + k.nome + QStringLiteral(" com decimais demais '") + v + u'\'';
                const int digitos = int(QString(v).remove(u',').remove(u'-').size());
                if (k.exato && k.tamanho > 0 && digitos != k.tamanho)
                    erros << linha + QStringLiteral(": ") + k.nome + QStringLiteral(" de tamanho errado '") + v + u'\'';
                else if (!k.exato && k.tamanho > 0 && digitos > k.tamanho)
                    erros << linha + QStringLiteral(": ") + k.nome + QStringLiteral(" longo demais '") + v + u'\'';
            } else if (k.tamanho > 0 && (k.exato ? v.size() != k.tamanho : v.size() > k.tamanho)) {
                erros << linha + QStringLiteral(": ") + k.nome + QStringLiteral(" de tamanho errado '") + v + u'\'';
            }
        }
        return erros;
    }

    // The faults of a whole file: each line against its record, each record
    // under its parent record, every block of the layout once in the
    // layout's order between its x001 and x990 lines with their counts, the
    // layout's version in 0000, and block 9's counts.
    QStringList confereArquivo(const QStringList &linhas, const QString &codVer) const
    {
        QStringList erros;
        if (linhas.isEmpty()) return {QStringLiteral("arquivo vazio")};
        if (partes(linhas.first()).value(1) != codVer) erros << linhas.first() + QStringLiteral(": COD_VER não é ") + codVer;
        QHash<int, QString> ultimo;   // the last record of each level
        QHash<QString, int> porRegistro;
        QList<QChar> ordem;           // the blocks in the file's order
        QHash<QChar, int> porBloco;
        QSet<QString> noArquivo;
        for (const QString &l : linhas) noArquivo.insert(l.mid(1, 4));
        // a record's parent is the nearest earlier record one level up in the
        // layout's order that the file holds (an optional one left out of
        // the file passes its place to the one before it)
        auto paiNoArquivo = [&](const QString &pai, const QString &id) {
            const int n = nivel_.value(id), ate = posicao_.value(id);
            if (!posicao_.contains(pai) || posicao_.value(pai) >= ate || nivel_.value(pai) != n - 1) return false;
            for (int i = posicao_.value(pai) + 1; i < ate; ++i)
                if (nivel_.value(ordem_.at(i)) == n - 1 && noArquivo.contains(ordem_.at(i))) return false;
            return true;
        };
        for (const QString &l : linhas) {
            erros << confere(l);
            const QString id = l.mid(1, 4);
            ++porRegistro[id];
            if (!ordem.contains(id.front())) ordem << id.front();
            ++porBloco[id.front()];
            if (!nivel_.contains(id)) continue;
            const int n = nivel_.value(id);
            if (n > 0 && ultimo.value(n - 1) != pai_.value(id) && !paiNoArquivo(ultimo.value(n - 1), id))
                erros << l + QStringLiteral(": fora do seu registro pai ") + pai_.value(id) + QStringLiteral(" (último de nível %1: ")
                                                                                                .arg(n - 1) +
                             ultimo.value(n - 1) + u')';
            ultimo[n] = id;
            for (auto it = ultimo.begin(); it != ultimo.end();)
                it = it.key() > n ? ultimo.erase(it) : std::next(it);
        }
        if (ordem != blocos_)
            erros << QStringLiteral("blocos ") + QString(ordem.constData(), ordem.size()) + QStringLiteral(", o leiaute pede ") +
                         QString(blocos_.constData(), blocos_.size());
        for (const QChar b : blocos_) {
            const QString abre = b + QStringLiteral("001"), fecha = b + QStringLiteral("990");
            if (porRegistro.value(abre) != 1 || porRegistro.value(fecha) != 1) {
                erros << QStringLiteral("bloco ") + b + QStringLiteral(" sem abertura ou fechamento únicos");
                continue;
            }
            for (const QString &l : linhas) {
                if (l.startsWith(u'|' + abre + u'|')) {
                    const QString indMov = partes(l).value(1);
                    if ((indMov == QLatin1String("1")) != (porBloco.value(b) == 2))
                        erros << l + QStringLiteral(": IND_MOV com %1 linhas no bloco").arg(porBloco.value(b));
                }
                if (l.startsWith(u'|' + fecha + u'|') && partes(l).value(1).toInt() != porBloco.value(b))
                    erros << l + QStringLiteral(": o bloco tem %1 linhas").arg(porBloco.value(b));
            }
        }
        int linhas9900 = 0;
        for (const QString &l : linhas) {
            if (!l.startsWith(QLatin1String("|9900|"))) continue;
            ++linhas9900;
            const QStringList c = partes(l);
            if (c.value(2).toInt() != porRegistro.value(c.value(1))) erros << l + QStringLiteral(": contagem errada");
        }
        if (linhas9900 != porRegistro.size()) erros << QStringLiteral("9900 não lista cada registro uma vez");
        if (linhas.last() != QStringLiteral("|9999|%1|").arg(linhas.size())) erros << linhas.last() + QStringLiteral(": total errado");
        return erros;
    }

private:
    static QStringList partes(const QString &linha) { return linha.mid(1, linha.size() - 2).split(u'|'); }

    QHash<QString, QVector<Campo>> registros_;
    QStringList ordem_;   // the records in the layout's order
    QHash<QString, int> posicao_, nivel_;
    QHash<QString, QString> pai_;
    QList<QChar> blocos_;   // the blocks in the layout's order
};

class SpedTeste : public EscritTeste
{
protected:
    const QDate ini{2019, 3, 1}, fim{2019, 3, 31};
    // The first day of the month the document helpers below write into and
    // parametros() runs over.
    QDate mes{2019, 3, 1};
    QDateTime dia(int d, int hora = 0, int minuto = 0) const { return QDateTime(QDate(mes.year(), mes.month(), d), QTime(hora, minuto)); }

    void SetUp() override
    {
        EscritTeste::SetUp();
        if (HasFatalFailure()) return;
        RegistraRotinasEstoque();
        GravaConfig(QStringLiteral("FiscalDesabVerificacaoSPED"), QStringLiteral("TRUE"));
        GravaConfig(QStringLiteral("ESTADO"), QStringLiteral("SP"));
        // the revenue code of E116 that a firm of SP configures
        GravaConfig(QStringLiteral("SpedCodReceitaIcms"), QStringLiteral("046-2"));
        SessaoAtual().codFilial = 1;
        SessaoAtual().cnpjEmpresa = QStringLiteral("11222333000181");
        tContribuinte::Dados d;
        d.razaoSocial = QStringLiteral("EMPRESA DE TESTE LTDA");
        d.cnpj = QStringLiteral("11222333000181");
        d.inscEst = QStringLiteral("110.042.490.114");
        d.uf = QStringLiteral("SP");
        d.ibge = 3550308;
        d.codFilial = 1;
        d.enquadFisco = 3;
        SessaoAtual().contribuinte.Preenche(d);
        exec("UPDATE filiais SET inscest = '110042490114', endereco = 'RUA A', numero = '10', cep = '01001-000', "
             "email = 'Loja@Teste.com.br', blocok = '0' WHERE codigo = 1");
        exec("UPDATE estoque SET situacao = 'A', codncm = '21069090'");
    }

    tSpedParametros parametros(bool contribuicoes = false) const
    {
        tSpedParametros p;
        p.contribuicoes = contribuicoes;
        p.inicio = mes;
        p.fim = QDate(mes.year(), mes.month(), mes.daysInMonth());
        p.caminho = QDir(DiretorioDados()).filePath(contribuicoes ? QStringLiteral("EFD.TXT") : QStringLiteral("SPED.TXT"));
        p.filial = 1;
        return p;
    }

    // Runs the whole file and reads it back (CR LF and ISO-8859-1 checked).
    QStringList gera(const tSpedParametros &p, bool *ok = nullptr)
    {
        tSpedGeracao run(p);
        const bool r = run.Processar();
        if (ok) *ok = r;
        return le(p.caminho);
    }
    static QStringList le(const QString &caminho)
    {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray b = f.readAll();
        QStringList l = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    static QStringList registros(const QStringList &linhas, const char *id)
    {
        QStringList r;
        const QString p = u'|' + QLatin1String(id) + u'|';
        for (const QString &l : linhas)
            if (l.startsWith(p)) r << l;
        return r;
    }
    static QStringList campos(const QString &linha) { return linha.mid(1, linha.size() - 2).split(u'|'); }
    // Each block of `blocos` opened by its x001 and closed by its x990 with
    // its own count, 9900 per record equal to its lines, 9999 the file's.
    // Call it under ASSERT_NO_FATAL_FAILURE; `porBloco` gets the lines of
    // each block.
    static void confereContagens(const QStringList &l, std::initializer_list<const char *> blocos, QHash<QChar, int> *porBloco = nullptr)
    {
        QHash<QChar, int> bloco;
        for (const QString &linha : l) ++bloco[linha.at(1)];
        for (const char *b : blocos) {
            const QString id = QLatin1String(b);
            const QStringList a = registros(l, (id + QStringLiteral("001")).toLatin1().constData());
            const QStringList f = registros(l, (id + QStringLiteral("990")).toLatin1().constData());
            ASSERT_EQ(a.size(), 1) << b;
            ASSERT_EQ(f.size(), 1) << b;
            EXPECT_EQ(campos(f.first()).at(1).toInt(), bloco.value(id.front())) << b;
        }
        QHash<QString, int> porRegistro;
        for (const QString &linha : l) ++porRegistro[linha.mid(1, 4)];
        for (const QString &r : registros(l, "9900")) {
            const QStringList c = campos(r);
            EXPECT_EQ(c.at(2).toInt(), porRegistro.value(c.at(1))) << r.toStdString();
        }
        EXPECT_EQ(registros(l, "9900").size(), porRegistro.size());
        EXPECT_EQ(l.last(), QStringLiteral("|9999|%1|").arg(l.size()));
        if (porBloco) *porBloco = bloco;
    }
    // An amount of the file ("1234,56").
    static Currency valorCampo(QString t) { return Currency::fromDecimalText(t.replace(u',', u'.')).value_or(Currency()); }

    static QVariant m(const char *t) { return QVariant::fromValue(c(t)); }

    // A finished purchase of branch 1 entered on `d` of the month.
    void compra19(int codigo, int fornecedor, const char *total, const char *refcia, int d = 5, const char *chave = "")
    {
        exec("INSERT INTO compra (codigo, fornec, refcia, serie, chavenfe, posicao, valortot, crt, codfil, emissao, dtentrada) "
             "VALUES (:c, :f, :r, '1', :k, 'F', :v, '3', 1, :d, :d)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), fornecedor}, {QStringLiteral("r"), QString::fromLatin1(refcia)},
              {QStringLiteral("k"), QString::fromLatin1(chave)}, {QStringLiteral("v"), m(total)},
              {QStringLiteral("d"), dia(d)}});
    }
    // An own note of branch 1 emitted on `d` with one item of product 1 at 18 %.
    void nota19(int codigo, qlonglong numero, const char *valor, const char *modelo = "55", const char *situacao = "A",
                const char *operacao = "SA", int d = 5, const char *chave = "")
    {
        exec("INSERT INTO fc_nf (codigo, operacao, numero, modelo, serie, emissao, resp, totnf, codfil, crt, nfe_sit, posicao, nfe_key) "
             "VALUES (:c, :o, :n, :m, '1', :d, 10, :v, 1, '3', :s, 'F', :k)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("o"), QString::fromLatin1(operacao)}, {QStringLiteral("n"), numero},
              {QStringLiteral("m"), QString::fromLatin1(modelo)}, {QStringLiteral("v"), m(valor)},
              {QStringLiteral("s"), QString::fromLatin1(situacao)}, {QStringLiteral("k"), QString::fromLatin1(chave)},
              {QStringLiteral("d"), dia(d)}});
        exec("INSERT INTO fc_nfi (codigo, seq, codprod, quant, unitario, descto, seguro, frete, outros, cfop, cst, bicms, aicms, "
             "mvast, bst, vst, vipi, codpiscof, vl_fcp, vl_fcpst, aliq_fcp) VALUES (:c, 1, 1, 1, :v, 0, 0, 0, 0, "
             ":f, '000', :v, 18, 0, 0, 0, 0, 1, 0, 0, 0)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("v"), m(valor)}, {QStringLiteral("f"), operacao[0] == 'E' ? 1202 : 5102}});
    }
    // A sale of branch 1 with its NFC-e event on the 5th.
    void nfce19(int venda, int numero, const char *registro = "V", int filial = 1)
    {
        exec("INSERT INTO venda (codigo, data, resp, codfil, nfce_num, nfce_ser, nfce_chv, valor) VALUES (:v, "
             ":d, 10, :f, :n, '1', :k, 0)",
             {{QStringLiteral("v"), venda}, {QStringLiteral("f"), filial}, {QStringLiteral("n"), numero},
              {QStringLiteral("k"), chave(numero)}, {QStringLiteral("d"), dia(5, 10)}});
        exec("INSERT INTO eventos_nfce (ambiente, codvnd, numero, serie, registro, cstat, datahora, chave, nprot, xmotivo, coduser) "
             "VALUES ('2', :v, :n, 1, :r, '100', :d, :k, '1', 'Autorizado', 1)",
             {{QStringLiteral("v"), venda}, {QStringLiteral("n"), numero}, {QStringLiteral("r"), QString::fromLatin1(registro)},
              {QStringLiteral("k"), chave(numero)}, {QStringLiteral("d"), dia(5, 10, 1)}});
    }
    static QString chave(int numero)
    {
        return QStringLiteral("3519031122233300018165001") + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) +
               QStringLiteral("1000000010");
    }
    // An entry-ledger record with its lines (codfisco, aliq, base, isento).
    struct LinhaLivro
    {
        int cfop;
        const char *aliq, *base, *isento;
    };
    void entradaLivro(int codigo, const char *especie, int resp, qlonglong numero, const char *valor, std::initializer_list<LinhaLivro> linhas,
                      const char *serie = "1", const char *chave = "")
    {
        exec("INSERT INTO fc_rege (codigo, numero, serie, emissao, resp, especie, dtemissao, dtentrada, vcontabil, posicao, codvinculado, "
             "codfil, veratu, chv_ref) VALUES (:c, :n, :s, :d4, :r, :e, :d4, :d6, :v, 'F', 0, 1, '01', :k)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), numero}, {QStringLiteral("s"), QString::fromLatin1(serie)},
              {QStringLiteral("r"), resp}, {QStringLiteral("e"), QString::fromLatin1(especie)}, {QStringLiteral("v"), m(valor)},
              {QStringLiteral("k"), QString::fromLatin1(chave)}, {QStringLiteral("d4"), dia(4)}, {QStringLiteral("d6"), dia(6)}});
        for (const LinhaLivro &l : linhas)
            exec("INSERT INTO fc_regei (codigo, codprod, codfisco, tpimposto, tipoop, basecalc, aliq, tributado, isento, outros, ipi) "
                 "VALUES (:c, 0, :f, 'I', '1', :b, :a, :t, :i, 0, 0)",
                 {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), l.cfop}, {QStringLiteral("b"), m(l.base)},
                  {QStringLiteral("a"), m(l.aliq)}, {QStringLiteral("t"), QVariant::fromValue(percentual(c(l.base), c(l.aliq)))},
                  {QStringLiteral("i"), m(l.isento)}});
    }
    static Currency percentual(Currency base, Currency aliq) { return (base * aliq / Currency(100)).rounded(2); }

    // A fiscal printer (code 1) and the item that takes what its
    // reductions hold beyond the coupons.
    void ecf()
    {
        produto(999999, "AJUSTE DE REDUCAO", "UN", "T", 0);
        exec("UPDATE estoque SET situacao = 'A', codncm = '21069090'");
        exec("INSERT INTO fc_ecf (codigo, serial, ncaixa, modelo) VALUES (1, 'BE0910', 2, 'MP-4000 TH FI')");
    }
    // A Z reduction of the ECF on day `d` with its partial totalizers (tipoop, aliq, value).
    struct Totalizador
    {
        const char *tipoop, *aliq, *valor;
    };
    void reducao(int codigo, int d, qlonglong numero, const char *cancelado, std::initializer_list<Totalizador> totais)
    {
        exec("INSERT INTO fc_regs (codigo, numero, serie, dtemissao, especie, resp, vcontabil, posicao, codvinculado, codfil, veratu) "
             "VALUES (:c, :n, 'ECF', :d, '2D', 0, 0, 'F', 0, 1, '01')",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), numero}, {QStringLiteral("d"), dia(d)}});
        exec("INSERT INTO fc_regsecf (codigo, codecf, ecfdtmovto, ecfcro, ecfcrz, gt, vndbruta, canc_icm, canc_iss, desc_icm, desc_iss, "
             "acres_icm, acres_iss) VALUES (:c, 1, :d, 1, :z, 5000, 300, :k, 0, 0, 0, 0, 0)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), dia(d)}, {QStringLiteral("z"), d}, {QStringLiteral("k"), m(cancelado)}});
        int indice = 0;
        for (const Totalizador &t : totais)
            exec("INSERT INTO fc_regsi (codigo, codprod, codfisco, tipoaliq, basecalc, aliq, tributado, isento, outros, tipoop, indicealiq, "
                 "ipi) VALUES (:c, 0, 5102, 'I', :v, :a, 0, 0, 0, :o, :i, 0)",
                 {{QStringLiteral("c"), codigo}, {QStringLiteral("v"), m(t.valor)}, {QStringLiteral("a"), m(t.aliq)},
                  {QStringLiteral("o"), QString::fromLatin1(t.tipoop)}, {QStringLiteral("i"), ++indice}});
    }
    // A coupon of the ECF on the 5th with its items (product, totalizer code, value).
    struct ItemCupom
    {
        int produto;
        const char *aliquota, *valor;
    };
    void cupom(int venda, int coo, std::initializer_list<ItemCupom> itens)
    {
        Currency total;
        int seq = 0;
        for (const ItemCupom &i : itens) {
            exec("INSERT INTO vendai (nvenda, seq, codprod, quant, unitario, aliquota, subtotal) VALUES (:v, :s, :p, 1, :t, :a, :t)",
                 {{QStringLiteral("v"), venda}, {QStringLiteral("s"), ++seq}, {QStringLiteral("p"), i.produto},
                  {QStringLiteral("t"), m(i.valor)}, {QStringLiteral("a"), QString::fromLatin1(i.aliquota)}});
            total += c(i.valor);
        }
        exec("INSERT INTO venda (codigo, data, resp, codfil, valor, descacres) VALUES (:v, :d, 10, 1, :t, 0)",
             {{QStringLiteral("v"), venda}, {QStringLiteral("t"), QVariant::fromValue(total)}, {QStringLiteral("d"), dia(5, 10)}});
        exec("INSERT INTO fc_ecfops (coo, ecfcod, codvnd, dthorafinal) VALUES (:o, 1, :v, :d)",
             {{QStringLiteral("o"), coo}, {QStringLiteral("v"), venda}, {QStringLiteral("d"), dia(5, 10, coo)}});
    }
};
